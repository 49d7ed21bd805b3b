# Run by CPack on the staged files before it packs them: strips the program
# of its debugging symbols, and of the compiler's comment and note sections
# that nothing reads at run time.
find_program(STRIP_EXECUTABLE strip REQUIRED)
file(GLOB _programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS _programs)
  execute_process(COMMAND "${STRIP_EXECUTABLE}" --remove-section=.comment --remove-section=.note --strip-unneeded
                          "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
