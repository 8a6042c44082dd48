# Runeface: `make demo` does the main job, `make check` runs every test, `make run` starts the program.
# Only `make deps`, `make demo` and `make check` install packages; the build targets build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WIN_BUILD  ?= build-windows
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
DEMO_PREFIX = $(BUILD)/demo-prefix

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
ASAN_FLAGS  = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUNEFACE_SANITIZE=ON
FUZZ_FLAGS  = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRUNEFACE_FUZZ=ON
WIN_FLAGS   = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake

.PHONY: all deps build build-asan build-fuzz windows check test test-asan test-windows fuzz fuzz-check run demo demo-prefix bench bench-windows deb check-package format clean

all: build

# Every Debian package that building, testing, packaging, fuzzing and the Windows build need, and
# the Korean locale for Wine; `make demo` installs only what building and running the Linux
# programs need (scripts/install-deps build).
deps:
	scripts/install-deps all

# The build targets install nothing; they stop first, naming what to install, where it is missing.
build:
	@scripts/install-deps --check build
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	@scripts/install-deps --check build
	cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets (fuzz/), built by clang with libFuzzer, ASan and UBSan, and their seeds.
build-fuzz:
	@scripts/install-deps --check all
	cmake -S . -B $(FUZZ_BUILD) $(FUZZ_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# The native Windows programs, cross-built with MinGW-w64: runeface.exe on the system's own
# dialogs and runeface-cli.exe, packed in $(WIN_BUILD)/runeface-VERSION-win64.zip and the setup
# program $(WIN_BUILD)/runeface-VERSION-win64-setup.exe.
windows:
	@scripts/install-deps --check all
	cmake -S . -B $(WIN_BUILD) $(WIN_FLAGS)
	cmake --build $(WIN_BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target for SECONDS seconds (default 60), two at a time; a finding fails the run and
# its input is kept in $(FUZZ_BUILD)/fuzz-findings/.
SECONDS ?= 60
fuzz: build-fuzz
	scripts/run-fuzzers $(FUZZ_BUILD) $(SECONDS) 2

# The short runs of `make check`: 20 seconds each.
fuzz-check: build-fuzz
	scripts/run-fuzzers $(FUZZ_BUILD) 20 2

# The Windows build's tests, under Wine with a Korean locale; then both programs on a demo
# messenger prefix (beside the Linux build), the account's fault table under Wine (Unix links,
# Ctrl-C), the desktop program driven through its windows on a virtual display, the setup
# program installed, used, upgraded, moved and uninstalled with its checksums and manifests, and
# the zip and the setup program built again in another folder, the same bytes.
test-windows: windows build
	ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)
	scripts/check-windows-demo $(BUILD) $(WIN_BUILD)
	scripts/check-windows-account $(BUILD) $(WIN_BUILD)
	scripts/check-windows-gui $(BUILD) $(WIN_BUILD)
	scripts/check-windows-installer $(BUILD) $(WIN_BUILD)
	JOBS=$(JOBS) scripts/check-reproducible $(WIN_BUILD)

# Everything: the normal build's tests, the same tests under ASan + UBSan, short fuzz runs, the
# package, then the Windows build's tests under Wine.
check: deps
	$(MAKE) test test-asan fuzz-check check-package
	$(MAKE) test-windows

# The Debian package of the programs (build/runeface_VERSION_amd64.deb).
deb: build
	cd $(BUILD) && cpack

# The package checked by Debian's tools, installed on this machine, used, and removed; refused on a
# machine where runeface is installed already, whose copy the removal would take. Then the same
# package from a second build in another folder, byte for byte.
check-package: deb
	@scripts/install-deps --check all
	scripts/check-package $(BUILD)
	JOBS=$(JOBS) scripts/check-reproducible $(BUILD)

# The main job on the defaults: what building and running the Linux programs need, a fresh demo
# messenger prefix, then Apply for the id "demo".
demo:
	scripts/install-deps build
	$(MAKE) build
	rm -rf $(DEMO_PREFIX)
	$(BUILD)/bin/make-demo-prefix $(DEMO_PREFIX)
	WINEPREFIX=$(abspath $(DEMO_PREFIX)) $(BUILD)/bin/runeface-cli apply --id demo --sheet $(BUILD)/demo-sheet.png

demo-prefix: build
	@[ -f $(DEMO_PREFIX)/user.reg ] || $(BUILD)/bin/make-demo-prefix $(DEMO_PREFIX)

# The desktop program against the demo messenger prefix (needs a display: `xvfb-run make run` without one).
run:
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || { echo "make run: no display to show the window on: run it on a desktop," \
	  "or as 'xvfb-run make run' (xvfb-run is in the package xvfb: scripts/install-deps all)" >&2; exit 1; }
	$(MAKE) demo-prefix
	WINEPREFIX=$(abspath $(DEMO_PREFIX)) $(BUILD)/bin/runeface

# Speed of the core operations (release build): each operation against a floor that does its file
# work with plain calls (bench/apply_benchmark.cpp), whole processes, PAIRS alternating pairs of
# each; the Windows program under Wine against its Win32 floor too where the Windows build is
# there (`make bench-windows` builds it first).
PAIRS ?= 21
bench: build
	$(BUILD)/bin/render_subset_benchmark
	$(BUILD)/bin/apply_benchmark $(PAIRS) $(if $(wildcard $(WIN_BUILD)/bin/apply_floor.exe),--windows $(WIN_BUILD))
	$(BUILD)/bin/check_benchmark

bench-windows: windows
	$(MAKE) bench

# Lays every source out as .clang-format says; a test (scripts/check-format) fails on one that is not.
format:
	scripts/check-format --fix

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN_BUILD) $(FUZZ_BUILD)
