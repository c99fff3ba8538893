# The two everyday commands: `make run` builds and starts zquad, `make test`
# builds and runs the whole test suite. Both install what is missing first.
# PRESET names the build (CMakePresets.json); the cross builds need their
# compilers and the means to run what they build.
PRESET ?= default
BUILD_PACKAGES := cmake ninja-build g++ libgtest-dev libbenchmark-dev
TEST_PACKAGES := tmux
FUZZ_PACKAGES := clang libclang-rt-14-dev
PACKAGES_i686 := g++-i686-linux-gnu googletest
PACKAGES_aarch64 := g++-aarch64-linux-gnu qemu-user googletest
PACKAGES_windows := g++-mingw-w64-x86-64-posix wine64 wine googletest
# Windows tests run under Wine, on one server kept up for the whole suite.
SUITE_windows := scripts/with-wine-server build/windows/wineprefix

.PHONY: run test build configure deps fuzz-deps clean

run: configure
	cmake --build --preset $(PRESET) --target zquad
	./build/$(PRESET)/zquad

test: build
	$(SUITE_$(PRESET)) ctest --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

configure: deps
	cmake --preset $(PRESET) >/dev/null

deps:
	@scripts/ensure-packages $(BUILD_PACKAGES) $(TEST_PACKAGES) $(PACKAGES_$(PRESET))

fuzz-deps:
	@scripts/ensure-packages $(FUZZ_PACKAGES)

clean:
	rm -rf build
