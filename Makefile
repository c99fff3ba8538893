# The standard targets of a GNU program around the CMake build. `make` (or
# `make all`) builds build/<preset>/zquad and nothing more; `make run` builds
# and starts it, `make test` (or `make check`) builds and runs the whole test
# suite. Before anything runs, the Debian packages that the goals need and
# that are missing are installed, once, whatever -j says.
#
# `make install` copies the program (unstripped: `make install-strip` strips
# it), its manual page, bash completion, README, NEWS and LICENSE under
# prefix, into DESTDIR if given; `make uninstall` with the same variables
# removes them and the folders install made that are empty again. The GNU
# directory variables (prefix, exec_prefix, bindir, datadir, mandir, docdir)
# and INSTALL, INSTALL_PROGRAM, INSTALL_DATA are honoured; PREFIX is an older
# name of prefix. `make dist` writes zquad-<version>.tar.gz from the last
# commit; `make package` builds build/<preset>/zquad_<version>-1_<arch>.deb
# (zquad-<version>-windows-x86_64.zip with PRESET=windows), and `make
# lint-package` runs lintian on the .deb. `make release` tags the version
# that NEWS and CMakeLists.txt name (see the README).
#
# PRESET names the build (CMakePresets.json); the cross builds need their
# compilers, and their suites the means to run what they build.
PRESET ?= default
# The build tree; another than the preset's own only when it is configured.
BUILD ?= build/$(PRESET)
# The one place the version is set is CMakeLists.txt.
VERSION := $(shell sed -n 's/^project.zquad VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

PREFIX ?= /usr/local
prefix = $(PREFIX)
exec_prefix = $(prefix)
bindir = $(exec_prefix)/bin
datarootdir = $(prefix)/share
datadir = $(datarootdir)
mandir = $(datarootdir)/man
man1dir = $(mandir)/man1
docdir = $(datarootdir)/doc/zquad
# Where bash-completion looks for a command's completion when it is first
# asked for.
bashcompletiondir = $(datadir)/bash-completion/completions
INSTALL = install
INSTALL_PROGRAM = $(INSTALL)
INSTALL_DATA = $(INSTALL) -m 644

BUILD_PACKAGES := cmake ninja-build g++ libncurses-dev
# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies, and CPack asks
# file(1) which of its files are programs; the zip needs neither.
DEB_PACKAGES := dpkg-dev file
PACKAGE_PACKAGES := $(if $(filter windows,$(PRESET)),,$(DEB_PACKAGES))
# The suite: its libraries, the terminal and manual-page tools, the package
# tools for the tests of make package, debhelper for the package a Debian
# source would build, hardening-check (devscripts) and bash-completion.
TEST_PACKAGES := libgtest-dev libbenchmark-dev tmux groff-base man-db mandoc jq python3 python3-mpmath clang-format \
	$(DEB_PACKAGES) debhelper devscripts bash-completion git
# The pipe benchmark's numpy peer and its peak-memory figures.
BENCH_PACKAGES := python3-numpy time
LINT_PACKAGES := clang-format clang-tidy
LINTIAN_PACKAGES := lintian
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Each cross build's compiler, then what runs its suite: the emulator and
# the sources of GoogleTest that the suite is built from.
PACKAGES_i686 := g++-i686-linux-gnu
PACKAGES_aarch64 := g++-aarch64-linux-gnu
PACKAGES_windows := g++-mingw-w64-x86-64-posix
TEST_PACKAGES_i686 := googletest
TEST_PACKAGES_aarch64 := qemu-user googletest
TEST_PACKAGES_windows := wine64 wine googletest
# Windows tests run under Wine, on one server kept up for the whole suite.
SUITE_windows := scripts/with-wine-server $(BUILD)/wineprefix
CONFIGURED := $(wildcard $(BUILD)/CMakeCache.txt)

# What each goal needs installed; the goals given (or `all`) are looked up
# before make reads on, so that one apt-get installs them all.
PROGRAM_NEEDS := $(BUILD_PACKAGES) $(PACKAGES_$(PRESET))
SUITE_NEEDS := $(PROGRAM_NEEDS) $(TEST_PACKAGES) $(TEST_PACKAGES_$(PRESET))
NEEDS_all := $(PROGRAM_NEEDS)
NEEDS_program := $(PROGRAM_NEEDS)
NEEDS_run := $(PROGRAM_NEEDS)
NEEDS_install := $(PROGRAM_NEEDS)
NEEDS_install-strip := $(PROGRAM_NEEDS)
NEEDS_package := $(PROGRAM_NEEDS) $(PACKAGE_PACKAGES)
NEEDS_lint-package := $(NEEDS_package) $(LINTIAN_PACKAGES)
NEEDS_build := $(SUITE_NEEDS)
NEEDS_configure := $(SUITE_NEEDS)
NEEDS_test := $(SUITE_NEEDS)
NEEDS_check := $(SUITE_NEEDS)
NEEDS_bench := $(SUITE_NEEDS) $(BENCH_PACKAGES)
NEEDS_lint := $(SUITE_NEEDS) $(LINT_PACKAGES)
NEEDS_fuzz-deps := $(FUZZ_PACKAGES)
NEEDS_dist := git
NEEDS_release := git
NEEDS := $(sort $(foreach goal,$(or $(MAKECMDGOALS),all),$(NEEDS_$(goal))))

# A dry run (-n) or a question (-q) installs nothing. Without root and sudo
# ensure-packages names what is missing and fails; make then only asks
# whether its goals are done (-q), which they are not, so it runs nothing
# and ends with status 1, as the README says, not make's own 2.
ifeq ($(findstring n,$(firstword -$(MAKEFLAGS)))$(findstring q,$(firstword -$(MAKEFLAGS))),)
ifneq ($(NEEDS),)
ifneq ($(shell scripts/ensure-packages $(NEEDS) >&2 && echo installed),installed)
MAKEFLAGS += -q
endif
endif
endif

.DEFAULT_GOAL := all
.PHONY: all run program install install-strip installdirs uninstall dist release package lint-package test check \
	build configure configure-program fuzz-deps lint hooks clean bench

all: program

run: program
	$(BUILD)/zquad

program: configure-program
	cmake --build $(BUILD) --target zquad

# The folders that install makes are noted in the build tree, so that
# uninstall removes those that are empty again and no other.
MADE_FOLDERS := $(BUILD)/installed-folders
INSTALLED := $(bindir)/zquad $(man1dir)/zquad.1 $(bashcompletiondir)/zquad \
	$(docdir)/README.md $(docdir)/NEWS $(docdir)/LICENSE

# Configures only a tree that is not configured yet, so that `sudo make
# install` after a build leaves the build tree to its owner.
install: installdirs
	cmake --build $(BUILD) --target zquad
	$(INSTALL_PROGRAM) $(BUILD)/zquad "$(DESTDIR)$(bindir)/zquad"
	$(INSTALL_DATA) $(BUILD)/man/zquad.1 "$(DESTDIR)$(man1dir)/zquad.1"
	$(INSTALL_DATA) completion/zquad "$(DESTDIR)$(bashcompletiondir)/zquad"
	$(INSTALL_DATA) README.md NEWS LICENSE "$(DESTDIR)$(docdir)"

install-strip:
	$(MAKE) INSTALL_PROGRAM='$(INSTALL_PROGRAM) -s' install

installdirs: $(if $(CONFIGURED),,configure-program)
	scripts/make-folders $(MADE_FOLDERS) $(foreach folder,$(sort $(dir $(INSTALLED))),"$(DESTDIR)$(folder)")

uninstall:
	scripts/uninstall $(MADE_FOLDERS) $(foreach file,$(INSTALLED),"$(DESTDIR)$(file)")

# The last commit's tree, its members stamped with the commit's time, owned
# by root and in the order of their names: the same commit gives the same
# bytes.
dist:
	git archive --format=tar.gz --prefix=zquad-$(VERSION)/ -o zquad-$(VERSION).tar.gz HEAD

release:
	scripts/release $(VERSION)

# Packages of earlier versions go first, so that the tree holds only the one
# of these sources. CPack gives the archive's own members the modes its umask
# leaves, so that is the usual one.
package: program
	rm -f $(BUILD)/zquad_*.deb $(BUILD)/zquad-*.zip
	cd $(BUILD) && umask 022 && cpack

# Every tag fails, the informational ones too; the package needs no
# overrides.
lint-package: package
	lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental $(BUILD)/zquad_*.deb

test: build
	$(SUITE_$(PRESET)) ctest --preset $(PRESET)

check: test

build: configure
	cmake --build $(BUILD)

# CMAKE_ARGS go to the configuration, as .ci/run's -Werror does.
configure:
	cmake --preset $(PRESET) -DZQUAD_PROGRAM_ONLY=OFF $(CMAKE_ARGS) >/dev/null

# A tree for the program alone needs no test libraries; one already
# configured stays as it is.
configure-program:
	cmake --preset $(PRESET) $(if $(CONFIGURED),,-DZQUAD_PROGRAM_ONLY=ON) $(CMAKE_ARGS) >/dev/null

# The pipe benchmark against its peers (bench/pipe_benchmark.py).
bench: build
	bench/pipe_benchmark.py --zquad build/$(PRESET)/zquad

fuzz-deps:

# The house's own checks: the doors between the rooms, the house style, and
# clang-tidy's bugprone and performance checks (.clang-tidy) on the program.
# The compile commands are GCC's: clang knows neither all its warnings nor
# its link-time optimisation flags.
lint: configure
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
	rm -rf build zquad-*.tar.gz
