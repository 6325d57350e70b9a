# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test setup build package lint test-tsan test-asan fuzz ci clean \
  setup-windows windows windows-installer windows-test windows-lint windows-ci

# The program started on the signal generator's pseudo-terminal (--port, --start), so that a sine shows at once.
run: build
	./scripts/demo.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

setup:
	./scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# The house rules (HACKING.md): the format and clang-tidy's checks, both clean.
# clang-tidy reads the compile commands of the build; the files only Windows
# compiles are checked by windows-lint, from the cross build's.
lint: build
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h' '*.c')
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) "$(CURDIR)/(acquisition|app|base|bench|display|features|recording|remote|scope|tests|tools)/" > $(BUILD)/clang-tidy.log 2>&1 \
	  || { cat $(BUILD)/clang-tidy.log; exit 1; }
	@echo "clang-format and clang-tidy: clean"

# pellumbra_<version>_<arch>.deb in the build folder.
package: build
	cd $(BUILD) && cpack

# The threaded tests under ThreadSanitizer; every test under AddressSanitizer
# and UndefinedBehaviorSanitizer. These builds, and the fuzzers', compile a
# folder's files together (a unity build): a third less compiler time, which
# CI on two cores feels; the plain build keeps one file at a time, for the
# include checks and clang-tidy.
UNITY = -DCMAKE_UNITY_BUILD=ON
test-tsan:
	$(MAKE) test BUILD=build-tsan CMAKE_FLAGS="-DPELLUMBRA_SANITIZE=thread -DPELLUMBRA_BENCH=OFF -DPELLUMBRA_THREADED_TESTS_ONLY=ON $(UNITY)"

test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DPELLUMBRA_SANITIZE=address,undefined -DPELLUMBRA_BENCH=OFF $(UNITY)"

# libFuzzer over the intake for FUZZ_SECONDS, over the wire formats' decoders
# for DECODER_FUZZ_SECONDS, over the WAV reader for WAV_FUZZ_SECONDS and over
# the SCPI session for SCPI_FUZZ_SECONDS, each from its kept corpus; a crash
# lands in tests/fuzz/regressions, tests/fuzz/decoder-regressions,
# tests/fuzz/wav-regressions or tests/fuzz/scpi-regressions, which the tests
# replay (intake_tests).
FUZZ_SECONDS ?= 60
WAV_FUZZ_SECONDS ?= 30
SCPI_FUZZ_SECONDS ?= 30
DECODER_FUZZ_SECONDS ?= 30
fuzz: setup
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DPELLUMBRA_FUZZ=ON -DPELLUMBRA_SANITIZE=address,undefined -DBUILD_TESTING=OFF -DPELLUMBRA_BENCH=OFF $(UNITY)
	cmake --build build-fuzz -j$(JOBS) --target intake_fuzz decoder_fuzz wav_fuzz scpi_fuzz
	mkdir -p build-fuzz/corpus build-fuzz/decoder-corpus build-fuzz/wav-corpus build-fuzz/scpi-corpus
	ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/tests/fuzz/intake_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -print_final_stats=1 -artifact_prefix=tests/fuzz/regressions/ build-fuzz/corpus tests/fuzz/corpus
	ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/tests/fuzz/decoder_fuzz -max_total_time=$(DECODER_FUZZ_SECONDS) \
	  -print_final_stats=1 -artifact_prefix=tests/fuzz/decoder-regressions/ build-fuzz/decoder-corpus tests/fuzz/decoder-corpus
	ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/tests/fuzz/wav_fuzz -max_total_time=$(WAV_FUZZ_SECONDS) \
	  -print_final_stats=1 -artifact_prefix=tests/fuzz/wav-regressions/ build-fuzz/wav-corpus tests/fuzz/wav-corpus
	ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/tests/fuzz/scpi_fuzz -max_total_time=$(SCPI_FUZZ_SECONDS) \
	  -print_final_stats=1 -artifact_prefix=tests/fuzz/scpi-regressions/ build-fuzz/scpi-corpus tests/fuzz/scpi-corpus

# Windows: pellumbra.exe cross-built with mingw-w64 against a static Qt 6,
# named by QT_MINGW (its archive or an unpacked folder). Only these targets and
# `ci` install the cross compiler, wine and NSIS.
QT_MINGW ?= ../shared/qt6-mingw/qt6.4.2-mingw64-static.tar.xz
WINDOWS_BUILD ?= build-windows
WINDOWS_CMAKE_FLAGS ?=

setup-windows:
	./scripts/setup.sh windows

windows: setup-windows
	./scripts/build-windows.sh "$(QT_MINGW)" $(WINDOWS_BUILD) $(JOBS) $(WINDOWS_CMAKE_FLAGS)

# pellumbra-<version>-setup.exe in the Windows build folder.
windows-installer: windows
	cmake --build $(WINDOWS_BUILD) --target installer

# The serial layer's tests under wine, the program in an X window under wine
# (fed by the Linux signal generator), and the installer under wine.
windows-test: build
	$(MAKE) windows-installer WINDOWS_CMAKE_FLAGS="-DPELLUMBRA_HOST_SIGGEN=$(CURDIR)/$(BUILD)/tools/pellumbra-siggen $(WINDOWS_CMAKE_FLAGS)"
	cd $(WINDOWS_BUILD) && ctest --output-on-failure
	bash tests/windows/installer_test.sh $(WINDOWS_BUILD)/pellumbra-*-setup.exe

# What CI runs: the house rules, the tests with warnings as errors, then the
# fuzzer, both sanitizer configurations, and the Windows build with its tests
# when its Qt is at hand.
ci:
	./scripts/stage.sh lint $(MAKE) lint CMAKE_FLAGS="-DPELLUMBRA_WERROR=ON"
	./scripts/stage.sh test $(MAKE) test CMAKE_FLAGS="-DPELLUMBRA_WERROR=ON"
	./scripts/stage.sh fuzz $(MAKE) fuzz
	./scripts/stage.sh tsan $(MAKE) test-tsan
	./scripts/stage.sh asan $(MAKE) test-asan
	./scripts/stage.sh windows $(MAKE) windows-ci

# clang-tidy over *_win32.cpp and the tests under wine, from the cross build's
# compile commands.
windows-lint: windows
	./scripts/lint-windows.sh $(WINDOWS_BUILD) $(JOBS)

windows-ci:
	@if [ -e "$(QT_MINGW)" ]; then \
	  echo "Windows build and wine tests with the Qt at $(QT_MINGW)"; \
	  $(MAKE) windows-test WINDOWS_CMAKE_FLAGS=-DPELLUMBRA_WERROR=ON && \
	  $(MAKE) windows-lint; \
	else \
	  echo "Windows build and wine tests skipped: no Qt for Windows at $(QT_MINGW) (set QT_MINGW)"; \
	fi

clean:
	rm -rf build build-tsan build-asan build-fuzz $(WINDOWS_BUILD)
