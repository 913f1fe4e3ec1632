# Quick start: `make run` builds and starts the program, `make test` runs every test headless.
# Both install the Debian packages the build needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make pkgconf qt6-base-dev qt6-translations-l10n libgl-dev \
            qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev gnugo fonts-noto-cjk \
            xvfb xauth libx11-dev desktop-file-utils appstream
# Only for make package, which needs none of the test tools above: debian/control's build
# dependencies and the tools that read it (dpkg-checkbuilddeps names anything missing here).
PACKAGE_PACKAGES := cmake g++ make pkgconf qt6-base-dev libgl-dev libx11-dev nlohmann-json3-dev \
                    scdoc debhelper dpkg-dev file git
# Only for make fuzz: libFuzzer comes with clang's runtime libraries.
FUZZ_PACKAGES := clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test package bench frames diffsoak soak fuzz sanitize clean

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

# The Debian packages, quelda and quelda-dbgsym, built by debian/rules from a copy of the sources
# in $(DEB_BUILD)/quelda (dpkg-buildpackage writes next to the source tree, hence the copy); the
# .deb files land in $(DEB_BUILD). The sources are the files git knows, as they are now in the
# work tree, dated now (as dpkg-source would unpack them): dpkg-deb clamps the files' times to
# the changelog's date, which leaves older ones as they were. Only the two programs are built,
# not the tests. See the README for installing.
DEB_BUILD ?= $(BUILD)/deb
package:
	$(MAKE) deps PACKAGES="$(PACKAGE_PACKAGES)"
	rm -rf $(DEB_BUILD)
	mkdir -p $(DEB_BUILD)/quelda
	git ls-files -z --cached --others --exclude-standard | \
	  xargs -0 sh -c 'for f; do [ -e "$$f" ] && printf "%s\0" "$$f"; done' sh | \
	  tar --null -T - -cf - | tar -xmf - -C $(DEB_BUILD)/quelda
	cd $(DEB_BUILD)/quelda && DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" \
	  dpkg-buildpackage -b -us -uc
	@ls -1 $(DEB_BUILD)/*.deb

# Timing figures of the fixed workloads, the literal rules next to the fast ones (see README).
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelda-bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/quelda-bench $(BENCH_ARGS)

# The window's longest frames (the time its thread stays away from the event loop) while it does
# its slow work, under the offscreen platform and then on an X display (Xvfb, see README).
# FRAMES_ARGS="--explain 1" lists what the busiest pass of each step did.
frames: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelda-frameprobe fake_gtp
	./$(BUILD)/tools/frameprobe/quelda-frameprobe --engine ./$(BUILD)/tests/engine/fake_gtp/fake_gtp $(FRAMES_ARGS)
	xvfb-run -a -s "-screen 0 2560x1600x24" ./$(BUILD)/tools/frameprobe/quelda-frameprobe \
	  --engine ./$(BUILD)/tests/engine/fake_gtp/fake_gtp --platform xcb $(FRAMES_ARGS)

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
# it finds lands in $(FUZZ_BUILD)/findings/<target>, its output in $(FUZZ_BUILD)/fuzz_<target>.log.
# The fast targets run one reader from memory to memory; the deep ones go on through files, the
# document and the session. The rates of all come last. See the README's reliability section.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Longest input: 1024 bytes for the readers; the replay (up to 31 moves) and the command lines
# run through a session (a dozen commands or so) cost far more per byte. FUZZ_MAX_LEN sets one
# length for all.
FUZZ_MAX_LEN ?=
FUZZ_FAST_TARGETS := record_bytes sgf_text cli_parse
FUZZ_TARGETS ?= $(FUZZ_FAST_TARGETS) record_file sgf_import replay cli
# The deep targets save and open files on every run: a memory-backed folder keeps that cheap.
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
	  case $$t in record_bytes) seeds=record_file;; sgf_text) seeds=sgf_import;; cli_parse) seeds=cli;; *) seeds=$$t;; esac; \
	  ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=0 TMPDIR=$(FUZZ_TMP) \
	  ./$(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$(or $(FUZZ_MAX_LEN),$$len) $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS)) \
	    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$seeds > $(FUZZ_BUILD)/fuzz_$$t.log 2>&1; \
	  status=$$?; grep '^stat::' $(FUZZ_BUILD)/fuzz_$$t.log; \
	  [ $$status = 0 ] || { tail -n 60 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; }; \
	done
	@echo "== inputs per second (fast: $(FUZZ_FAST_TARGETS))"; for t in $(FUZZ_TARGETS); do \
	  printf '%-14s %8s a second, %s inputs\n' $$t \
	    "$$(sed -n 's/^stat::average_exec_per_sec: *//p' $(FUZZ_BUILD)/fuzz_$$t.log)" \
	    "$$(sed -n 's/^stat::number_of_executed_units: *//p' $(FUZZ_BUILD)/fuzz_$$t.log)"; \
	done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
