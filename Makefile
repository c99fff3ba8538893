# The everyday commands: `make run` builds and starts zquad, `make test` (or
# `make check`) builds and runs the whole test suite. Each first installs the
# Debian packages that it needs and that are missing, and only those: `make
# run` what building and running need, `make test` also what testing needs.
# `make install` puts zquad (stripped), its manual page, README and LICENSE
# under PREFIX (and DESTDIR, if given), and `make uninstall` with the same
# PREFIX and DESTDIR removes them again; `make package` builds
# build/<preset>/zquad_<version>-1_<arch>.deb (zquad-<version>-windows-x86_64.zip
# with PRESET=windows), and `make lint-package` runs lintian on the .deb.
# PRESET names the build (CMakePresets.json); the cross builds need their
# compilers and the means to run what they build.
PRESET ?= default
PREFIX ?= /usr/local
# The build tree; another than the preset's own only when it is configured.
BUILD ?= build/$(PRESET)
BUILD_PACKAGES := cmake ninja-build g++ libncurses-dev
# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies, and CPack asks
# file(1) which of its files are programs; the zip needs neither.
DEB_PACKAGES := dpkg-dev file
PACKAGE_PACKAGES := $(if $(filter windows,$(PRESET)),,$(DEB_PACKAGES))
# The suite: its libraries, the terminal and manual-page tools, and the
# package tools for the tests of make package.
TEST_PACKAGES := libgtest-dev libbenchmark-dev tmux groff-base man-db mandoc jq python3 python3-mpmath clang-format $(DEB_PACKAGES)
# The pipe benchmark's numpy peer and its peak-memory figures.
BENCH_PACKAGES := python3-numpy time
LINT_PACKAGES := clang-format clang-tidy
LINTIAN_PACKAGES := lintian
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Each cross build's compiler and emulator, then the sources of GoogleTest
# that its suite is built from.
PACKAGES_i686 := g++-i686-linux-gnu
PACKAGES_aarch64 := g++-aarch64-linux-gnu qemu-user
PACKAGES_windows := g++-mingw-w64-x86-64-posix wine64 wine
TEST_PACKAGES_i686 := googletest
TEST_PACKAGES_aarch64 := googletest
TEST_PACKAGES_windows := googletest
# Windows tests run under Wine, on one server kept up for the whole suite.
SUITE_windows := scripts/with-wine-server $(BUILD)/wineprefix
CONFIGURED := $(wildcard $(BUILD)/CMakeCache.txt)

.PHONY: run program install uninstall package lint-package test check build configure configure-program \
	deps program-deps package-deps fuzz-deps lint hooks clean bench

run: program
	$(BUILD)/zquad

program: configure-program
	cmake --build $(BUILD) --target zquad

# Both configure only a tree that is not configured yet, so that `sudo make
# install` after a build leaves the build tree to its owner.
install: $(if $(CONFIGURED),,configure-program)
	cmake --build $(BUILD) --target zquad
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall: $(if $(CONFIGURED),,configure-program)
	cmake --build $(BUILD) --target zquad
	DESTDIR="$(DESTDIR)" scripts/uninstall $(BUILD) "$(PREFIX)"

# Packages of earlier versions go first, so that the tree holds only the one
# of these sources. CPack gives the archive's own members the modes its umask
# leaves, so that is the usual one.
package: program package-deps
	rm -f $(BUILD)/zquad_*.deb $(BUILD)/zquad-*.zip
	cd $(BUILD) && umask 022 && cpack

# Every tag fails, the informational ones too: a tag that stays is overridden
# in cmake/packaging/lintian-overrides, with its reason.
lint-package: package
	@scripts/ensure-packages $(LINTIAN_PACKAGES)
	lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental $(BUILD)/zquad_*.deb

test: build
	$(SUITE_$(PRESET)) ctest --preset $(PRESET)

check: test

build: configure
	cmake --build $(BUILD)

# CMAKE_ARGS go to the configuration, as .ci/run's -Werror does.
configure: deps
	cmake --preset $(PRESET) -DZQUAD_PROGRAM_ONLY=OFF $(CMAKE_ARGS) >/dev/null

# A tree for the program alone needs no test libraries; one already
# configured stays as it is.
configure-program: program-deps
	cmake --preset $(PRESET) $(if $(CONFIGURED),,-DZQUAD_PROGRAM_ONLY=ON) $(CMAKE_ARGS) >/dev/null

deps:
	@scripts/ensure-packages $(BUILD_PACKAGES) $(PACKAGES_$(PRESET)) $(TEST_PACKAGES) $(TEST_PACKAGES_$(PRESET))

program-deps:
	@scripts/ensure-packages $(BUILD_PACKAGES) $(PACKAGES_$(PRESET))

package-deps:
	@scripts/ensure-packages $(PACKAGE_PACKAGES)

# The pipe benchmark against its peers (bench/pipe_benchmark.py).
bench: build
	@scripts/ensure-packages $(BENCH_PACKAGES)
	bench/pipe_benchmark.py --zquad build/$(PRESET)/zquad

fuzz-deps:
	@scripts/ensure-packages $(FUZZ_PACKAGES)

# The house's own checks: the doors between the rooms, the house style, and
# clang-tidy's bugprone and performance checks (.clang-tidy) on the program.
# The compile commands are GCC's: clang knows neither all its warnings nor
# its link-time optimisation flags.
lint: configure
	@scripts/ensure-packages $(LINT_PACKAGES)
	scripts/check-layers
	scripts/check-format
	run-clang-tidy -p $(BUILD) -quiet -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-ignored-optimization-argument '$(CURDIR)/(complex|numtext|console|app)/' 2>&1 | \
	  { ! grep -E 'warning:|error:'; }

# The layer and format checks before each commit, and the subject's length.
hooks:
	mkdir -p "$$(git rev-parse --git-path hooks)"
	ln -sf "$(CURDIR)/scripts/pre-commit" "$$(git rev-parse --git-path hooks)/pre-commit"
	ln -sf "$(CURDIR)/scripts/commit-msg" "$$(git rev-parse --git-path hooks)/commit-msg"

clean:
	rm -rf build
