# Nockout: the two commands of the README, and the developer's extras.
#   make play    install what is needed, build, and run the game
#   make test    install what is needed, build with sanitizers, and run every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: play test deps build-release bench fuzz format clean

deps:
	@./scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build-release
	./build/release/nockout $(ARGS)

test: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)

bench: build-release
	./scripts/run-benchmarks build/release

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	./scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

format:
	find engine foundation match fighters weapons pickups economy screens persistence services \
	  monetization content app tests bench fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf build
