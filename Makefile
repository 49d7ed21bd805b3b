# The two commands of the README:
#   make run    installs what is missing, builds and starts Зорвела
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
# Tests run side by side, each within its own time limit.
TEST_JOBS ?= $(shell nproc)
# The stages of `make test` that are independent of each other, run side by
# side (scripts/run-stages); the package's install and purge come after them,
# alone, as they change the machine.
TEST_STAGES ?= check sanitize fuzz package windows-check web-check

.PHONY: run test build deps test-deps package-deps windows-deps check sanitize fuzz package package-check bench screenshots flash-report flash-texts \
        windows windows-installer windows-check windows-screenshots bench-windows web-deps web web-check bench-web web-serve clean

run: deps build
	$(BUILD)/zorvela

test: test-deps package-deps windows-deps web-deps
	scripts/run-stages $(TEST_STAGES)
	$(MAKE) --no-print-directory package-check
	@scripts/run-stages --totals $(TEST_STAGES)

deps:
	scripts/install-deps

test-deps:
	scripts/install-deps --test

package-deps:
	scripts/install-deps --package

windows-deps:
	scripts/install-deps --windows

web-deps:
	scripts/install-deps --web

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVELA_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)

# Unit, Qt-backend, icon and end-to-end tests (`ctest -LE e2e` leaves out
# those that need a display server and a window manager).
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(TEST_JOBS)

# The unit, Qt-backend and icon tests again under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZORVELA_SANITIZE=ON -DZORVELA_WERROR=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target unit_tests qt_tests qt_phone_tests icon_tests bench_figures_tests flash_tests flash_report \
	  floors_in_step_tests
	ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -LE e2e -j$(TEST_JOBS)

fuzz:
	@if [ -x fuzz/run-fuzzers ]; then FUZZ_JOBS=$(JOBS) fuzz/run-fuzzers; fi

# The Debian package, built as a distribution builds one: its hardening
# flags, no tests, warnings not fatal. Written to $(PACKAGE_BUILD)/.
package: package-deps
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j$(JOBS)
	rm -f $(PACKAGE_BUILD)/*.deb
	cd $(PACKAGE_BUILD) && cpack
	@ls $(PACKAGE_BUILD)/*.deb

# The staged installation, the package's lint, and the package installed on
# this machine (as root), started, and purged again.
package-check: package
	tests/package/run-package-checks $(PACKAGE_BUILD)

bench: build
	scripts/run-benchmarks $(BUILD)

# Lesson timing of the Windows build under Wine beside the Linux build's.
bench-windows: build windows
	scripts/run-windows-benchmarks $(BUILD) $(WINDOWS_BUILD)

# The lessons' flashes as WCAG 2.3.1 counts them, on the simulated desktop at
# 1024 x 768 and 60 and 120 Hz (flash_report --size WxH --rate HZ for others).
flash-report: build
	$(BUILD)/flash_report

# Rewrites the warning in every text that carries it from the analysis.
flash-texts: build
	cmake --build $(BUILD) --target flash_texts

screenshots: build
	cmake --build $(BUILD) --target make_screenshots
	QT_QPA_PLATFORM=offscreen $(BUILD)/make_screenshots docs

# The Windows program, cross-built with mingw-w64: $(WINDOWS_BUILD)/zorvela.exe,
# one executable that needs only Windows' own DLLs.
windows: windows-deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DZORVELA_WERROR=ON
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The Windows program's windows under Wine at 1024 x 768, pictured into DIR
# to hold against another build's pictures:
# tools/screenshots/windows-screenshots --compare DIR-A DIR-B.
windows-screenshots:
	@test -n "$(DIR)" || { echo "usage: make windows-screenshots DIR=FOLDER" >&2; exit 2; }
	$(MAKE) --no-print-directory windows
	tools/screenshots/windows-screenshots $(WINDOWS_BUILD)/zorvela.exe "$(DIR)" $(WINDOWS_BUILD)/wine-prefix-screenshots

# The setup: $(WINDOWS_BUILD)/zorvela-1.1-setup.exe.
windows-installer: windows
	cmake --build $(WINDOWS_BUILD) --target windows_installer

# The Windows build's tests under Wine, in a prefix of the build tree's own:
# the unit tests, the backend's tests, the real program driven on a virtual
# display, and the setup installed and removed again.
windows-check: windows windows-installer
	tests/windows/wine-run $(WINDOWS_BUILD)/wine-prefix --boot
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j$(TEST_JOBS); \
	  status=$$?; tests/windows/wine-run $(WINDOWS_BUILD)/wine-prefix --stop; exit $$status

# The web build, WebAssembly from the same sources with Debian's emscripten:
# $(WEB_BUILD)/, with libjpeg built there from Debian's source, and the app alone
# in $(WEB_BUILD)/publish, the folder to publish.
web: web-deps
	cmake -S . -B $(WEB_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/emscripten.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DZORVELA_WERROR=ON
	cmake --build $(WEB_BUILD) -j$(JOBS)

# The web build's tests: the unit tests under node, and the page in Debian's
# headless Chromium (its npm packages, pinned by their lock file, are
# installed into $(WEB_BUILD)/web-tests).
web-check: web
	cmake --build $(WEB_BUILD) --target web_tests
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j$(TEST_JOBS)

# The web build's benchmark in Debian's headless Chromium, beside a bare page
# drawing the same pixels on the same schedule (bench/web/): prints figures,
# asserts nothing. LESSONS="1 5" RUNS=2 make bench-web for less.
bench-web: web
	cmake --build $(WEB_BUILD) --target web_tests
	node bench/web/web-bench.mjs $(WEB_BUILD)

# Serves the web build on this machine only, to try it in a browser. Python's
# own table of types serves .wasm and .webmanifest as such (the web_app test
# runs the app from this server).
WEB_PORT ?= 8026
web-serve: web
	@echo "Зорвела: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD) $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)
