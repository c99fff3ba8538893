# The two everyday commands: `make run` builds and starts zquad, `make test`
# builds and runs the whole test suite. Both install what is missing first.
# `make install` puts zquad, its manual page and README under PREFIX (and
# DESTDIR, if given); `make package` builds build/<preset>/zquad_<version>_<arch>.deb.
# PRESET names the build (CMakePresets.json); the cross builds need their
# compilers and the means to run what they build.
PRESET ?= default
PREFIX ?= /usr/local
BUILD_PACKAGES := cmake ninja-build g++ libgtest-dev libbenchmark-dev
# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies, and CPack asks
# file(1) which of its files are programs.
PACKAGE_PACKAGES := dpkg-dev file
TEST_PACKAGES := tmux groff-base man-db jq python3 clang-format $(PACKAGE_PACKAGES)
FUZZ_PACKAGES := clang libclang-rt-14-dev
LINT_PACKAGES := clang-format clang-tidy
PACKAGES_i686 := g++-i686-linux-gnu googletest
PACKAGES_aarch64 := g++-aarch64-linux-gnu qemu-user googletest
PACKAGES_windows := g++-mingw-w64-x86-64-posix wine64 wine googletest
# Windows tests run under Wine, on one server kept up for the whole suite.
SUITE_windows := scripts/with-wine-server build/windows/wineprefix

.PHONY: run program install package test build configure deps package-deps fuzz-deps lint hooks clean

run: program
	./build/$(PRESET)/zquad

program: configure
	cmake --build --preset $(PRESET) --target zquad

# Configures only a tree that is not configured yet, so that `sudo make
# install` after a build leaves the build tree to its owner.
install: $(if $(wildcard build/$(PRESET)/CMakeCache.txt),,configure)
	cmake --build --preset $(PRESET) --target zquad
	DESTDIR="$(DESTDIR)" cmake --install build/$(PRESET) --prefix "$(PREFIX)"

package: program package-deps
	cd build/$(PRESET) && cpack -G DEB

test: build
	$(SUITE_$(PRESET)) ctest --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# CMAKE_ARGS go to the configuration, as .ci/run's -Werror does.
configure: deps
	cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

deps:
	@scripts/ensure-packages $(BUILD_PACKAGES) $(TEST_PACKAGES) $(PACKAGES_$(PRESET))

package-deps:
	@scripts/ensure-packages $(PACKAGE_PACKAGES)

fuzz-deps:
	@scripts/ensure-packages $(FUZZ_PACKAGES)

# The house's own checks: the doors between the rooms, the house style, and
# clang-tidy's bugprone and performance checks (.clang-tidy) on the program.
lint: configure
	@scripts/ensure-packages $(LINT_PACKAGES)
	scripts/check-layers
	scripts/check-format
	run-clang-tidy -p build/$(PRESET) -quiet '$(CURDIR)/(complex|numtext|console|app)/' 2>&1 | \
	  { ! grep -E 'warning:|error:'; }

# The layer and format checks before each commit, and the subject's length.
hooks:
	mkdir -p "$$(git rev-parse --git-path hooks)"
	ln -sf "$(CURDIR)/scripts/pre-commit" "$$(git rev-parse --git-path hooks)/pre-commit"
	ln -sf "$(CURDIR)/scripts/commit-msg" "$$(git rev-parse --git-path hooks)/commit-msg"

clean:
	rm -rf build
