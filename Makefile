# The two everyday commands: `make run` builds and starts zquad, `make test`
# builds and runs the whole test suite. Both install what is missing first.
PRESET ?= default
BUILD_PACKAGES := cmake ninja-build g++ libgtest-dev libbenchmark-dev
TEST_PACKAGES := tmux
FUZZ_PACKAGES := clang libclang-rt-14-dev

.PHONY: run test build configure deps fuzz-deps clean

run: configure
	cmake --build --preset $(PRESET) --target zquad
	./build/$(PRESET)/zquad

test: build
	ctest --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

configure: deps
	cmake --preset $(PRESET) >/dev/null

deps:
	@scripts/ensure-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)

fuzz-deps:
	@scripts/ensure-packages $(FUZZ_PACKAGES)

clean:
	rm -rf build
