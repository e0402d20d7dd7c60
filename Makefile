# Two entry points: `make run` starts the game, `make test` runs every test.
# Both install what is missing, configure and build first. `make check` is the everyday loop:
# the test build and every test but the ones labelled slow (the relay soak and the fuzz run).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR := build/release
TEST_DIR := build/test


.PHONY: run test check deps build-release build-test bench clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake -S . -B $(RUN_DIR) -G "$(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo 'Unix Makefiles')" -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

build-test: deps
	@cmake -S . -B $(TEST_DIR) -G "$(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo 'Unix Makefiles')" -DCMAKE_BUILD_TYPE=Debug -DHB_SANITIZE=ON -DHB_WERROR=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

run: build-release
	@if [ -x $(RUN_DIR)/src/app/hollowbell ]; then $(RUN_DIR)/src/app/hollowbell $(ARGS); \
	else echo "The game client is not built yet; starting the headless demo world instead."; \
	$(RUN_DIR)/src/app/hollowbell-demo $(ARGS); fi

test: build-test
	@scripts/run-tests $(TEST_DIR) $(JOBS)

check: build-test
	@scripts/run-tests $(TEST_DIR) $(JOBS) -LE slow

bench: build-release
	@for b in $(RUN_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
