# Quick start: `make run` builds and starts the program, `make test` runs every test headless.
# Both install the Debian packages the build needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgl-dev \
            qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev gnugo fonts-noto-cjk \
            xvfb xauth libx11-dev desktop-file-utils appstream
# Only for make package: dpkg-shlibdeps finds the packages of the libraries the programs use.
PACKAGE_PACKAGES := dpkg-dev file
# Only for make fuzz: libFuzzer comes with clang's runtime libraries.
FUZZ_PACKAGES := clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test package bench diffsoak soak fuzz sanitize clean

deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/quelda

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package $(BUILD)/quelda_<version>_<architecture>.deb; see the README for installing it.
package: configure
	$(MAKE) deps EXTRA_PACKAGES="$(PACKAGE_PACKAGES)"
	cmake --build $(BUILD) -j $(JOBS) --target package

# Timing figures of the fixed workloads, the literal rules next to the fast ones (see README).
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelda-bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/quelda-bench $(BENCH_ARGS)

# The differential test of the fast rules against the literal ones, DIFF_SCALE times as long as
# in make test.
DIFF_SCALE ?= 20
diffsoak: configure
	cmake --build $(BUILD) -j $(JOBS) --target test_differential
	QUELDA_DIFF_SCALE=$(DIFF_SCALE) ./$(BUILD)/tests/test_differential

# Random games through quelda-cli, the state judged after every command.
SOAK_GAMES ?= 3000
SOAK_SEED ?= 1
soak: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelda-soak quelda-cli fake_gtp
	./$(BUILD)/tools/soak/quelda-soak --cli ./$(BUILD)/cli/quelda-cli \
	  --engine ./$(BUILD)/tests/engine/fake_gtp/fake_gtp \
	  --games $(SOAK_GAMES) --seed $(SOAK_SEED) --work-dir $(BUILD)/soak-work

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
SAN_BUILD ?= build-sanitize
sanitize: deps
	@[ -f $(SAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUELDA_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (or FUZZ_RUNS executions) from its seed corpus; what
# it finds lands in $(FUZZ_BUILD)/findings/<target>. See the README's reliability section.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Longest input: 1024 bytes for the two file readers; the replay (up to 31 moves) and the command
# lines (a dozen commands or so) cost far more per byte. FUZZ_MAX_LEN sets one length for all.
FUZZ_MAX_LEN ?=
FUZZ_TARGETS ?= record_file sgf_import replay cli
# The targets save and open files on every run: a memory-backed folder keeps that cheap.
# ASan keeps no allocation stacks: recording one on every allocation halves the speed, and a
# finding is run again from its file for the full report.
FUZZ_TMP ?= $(shell [ -d /dev/shm ] && echo /dev/shm || echo /tmp)
fuzz:
	$(MAKE) deps EXTRA_PACKAGES="$(FUZZ_PACKAGES)"
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  echo "== fuzz_$$t"; \
	  case $$t in replay) len=64;; cli) len=128;; *) len=1024;; esac; \
	  ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=0 TMPDIR=$(FUZZ_TMP) \
	  ./$(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$(or $(FUZZ_MAX_LEN),$$len) $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS)) \
	    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
