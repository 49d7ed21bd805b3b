# The two commands of the README:
#   make run    installs what is missing, builds and starts Зорвела
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: run test build deps test-deps check sanitize fuzz bench screenshots clean

run: deps build
	scripts/run-zorvela $(BUILD)/zorvela

test: test-deps build check sanitize fuzz

deps:
	scripts/install-deps

test-deps:
	scripts/install-deps --test

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

# Unit, Qt-backend and end-to-end tests.
check:
	ctest --test-dir $(BUILD) --output-on-failure

# The unit and Qt-backend tests again under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZORVELA_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target unit_tests qt_tests
	ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -LE e2e

fuzz:
	@if [ -x fuzz/run-fuzzers ]; then fuzz/run-fuzzers; fi

bench: build
	scripts/run-benchmarks $(BUILD)

screenshots: build
	cmake --build $(BUILD) --target make_screenshots
	QT_QPA_PLATFORM=offscreen $(BUILD)/make_screenshots docs

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
