# The two commands of the README. Each sets up the machine, builds and then plays or tests.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Checkouts in different folders share the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
RUN_ARGS ?=

.PHONY: run test setup build-release build-test bench clean format fuzz package

setup:
	@bash scripts/setup.sh

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-test: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)

run: build-release
	@./build/release/apps/lootguard/lootguard $(RUN_ARGS)

test: build-test
	@ctest --preset test -j $(JOBS)

# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS.
fuzz: setup
	@bash scripts/setup.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

# The Debian package of the release build: build/release/lootguard_<version>_<arch>.deb.
package: build-release
	@bash scripts/setup.sh package
	@cd build/release && cpack -G DEB

bench: build-release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build

# Rewrites every tracked C++ file in the project's style (.clang-format).
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
