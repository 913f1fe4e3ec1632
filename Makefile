# Quick start: `make run` builds and starts the program, `make test` runs every test headless.
# Both install the Debian packages the build needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev gnugo fonts-noto-cjk \
            xvfb xauth
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench diffsoak soak fuzz sanitize clean

deps:
	@missing=""; for p in $(PACKAGES); do \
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

# Timing figures of the fixed workloads, the literal rules next to the fast ones (see README).
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target quelda-bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/quelda-bench $(BENCH_ARGS)

# The differential test of the fast rules against the literal ones, DIFF_SCALE times as long as
# in make test.
DIFF_SCALE ?= 20
diffsoak: configure
	cmake --build $(BUILD) -j $(JOBS) --target test_perf
	QUELDA_DIFF_SCALE=$(DIFF_SCALE) ./$(BUILD)/tests/test_perf

clean:
	rm -rf $(BUILD)
