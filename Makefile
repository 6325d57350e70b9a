# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test setup build package test-tsan test-asan fuzz ci clean

# The program with the signal generator on COM3, so that Start shows sweeps at once.
run: build
	./scripts/demo.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

setup:
	./scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# pellumbra_<version>_<arch>.deb in the build folder.
package: build
	cd $(BUILD) && cpack

# The threaded tests under ThreadSanitizer; every test under AddressSanitizer
# and UndefinedBehaviorSanitizer.
test-tsan:
	$(MAKE) test BUILD=build-tsan CMAKE_FLAGS="-DPELLUMBRA_SANITIZE=thread -DPELLUMBRA_BENCH=OFF -DPELLUMBRA_THREADED_TESTS_ONLY=ON"

test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DPELLUMBRA_SANITIZE=address,undefined -DPELLUMBRA_BENCH=OFF"

# libFuzzer over the intake for FUZZ_SECONDS, from the kept corpus; a crash
# lands in tests/fuzz/regressions, which the unit tests replay.
FUZZ_SECONDS ?= 60
fuzz: setup
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DPELLUMBRA_FUZZ=ON -DPELLUMBRA_SANITIZE=address,undefined -DBUILD_TESTING=OFF -DPELLUMBRA_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS) --target intake_fuzz
	mkdir -p build-fuzz/corpus
	ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/tests/fuzz/intake_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -print_final_stats=1 -artifact_prefix=tests/fuzz/regressions/ build-fuzz/corpus tests/fuzz/corpus

# What CI runs: warnings as errors, then both sanitizer configurations and the fuzzer.
ci:
	$(MAKE) test CMAKE_FLAGS="-DPELLUMBRA_WERROR=ON"
	$(MAKE) fuzz
	$(MAKE) test-tsan
	$(MAKE) test-asan

clean:
	rm -rf build build-tsan build-asan build-fuzz
