# Zorvan. `make run` runs the application, `make test` runs every test; both
# install whatever is missing first.
.PHONY: run test build setup package bench fuzz format clean

run: build
	@scripts/run

test: build
	@scripts/test

build: setup
	@scripts/build

setup:
	@scripts/setup

package: build
	@scripts/package

bench: build
	@scripts/bench

fuzz: build
	@FUZZ_SECONDS=600 scripts/fuzz

format: setup
	@scripts/format

clean:
	rm -rf build
