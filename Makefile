# Nockout: the two commands of the README, and the developer's extras.
#   make play    install what is needed, build, and run the game
#   make test    install what is needed, check the formatting, build with sanitizers and run
#                every test, run clang-tidy over the game's sources, then build the release
#                preset and run each benchmark once, briefly
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# What `make test` passes each benchmark program: just enough time to run every case once
# (the 1,000,000-entry save lists included) and see it finish. Google Benchmark 1.7 reads
# this flag as plain seconds.
BENCH_SMOKE_ARGS ?= --benchmark_min_time=0.01

# The sources that `make format` formats and `make format-check` checks; folders the tree does
# not have (yet) are left out.
FORMAT_DIRS := $(wildcard engine foundation match fighters weapons pickups economy screens \
  persistence services monetization content app tests bench fuzz)
FIND_SOURCES = find $(FORMAT_DIRS) \( -name '*.h' -o -name '*.cpp' \) -print0

.PHONY: play test deps build-release bench bench-smoke fuzz soak format format-check tidy clean

deps:
	@./scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build-release
	./build/release/nockout $(ARGS)

test: deps format-check
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)
	$(MAKE) --no-print-directory tidy
	$(MAKE) --no-print-directory bench-smoke

# The checks of .clang-tidy over the game's sources, with the sanitizer build's compile commands.
tidy:
	./scripts/run-tidy -b build/ci -j $(JOBS)

bench: build-release
	./scripts/run-benchmarks build/release

# Every benchmark once, briefly: they still build and run to the end.
bench-smoke: build-release
	./scripts/run-benchmarks build/release $(BENCH_SMOKE_ARGS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	./scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

# An hour of each match, headless, watched for errors, leaked pool copies and memory growth.
SOAK_MINUTES ?= 60
soak: deps
	./scripts/soak $(SOAK_MINUTES)

format:
	$(FIND_SOURCES) | xargs -0 -r clang-format -i

format-check:
	@$(FIND_SOURCES) | xargs -0 -r clang-format --dry-run -Werror \
	  || { echo "format-check: the files above differ from .clang-format; run: make format" >&2; exit 1; }

clean:
	rm -rf build
