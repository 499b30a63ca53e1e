# Zorvan. `make run` runs the application, `make test` runs every test; both
# install whatever is missing first.
.PHONY: run test build setup bench fuzz clean

run: build
	@scripts/run

test: build
	@scripts/test

build: setup
	@scripts/build

setup:
	@scripts/setup

bench: build
	@scripts/bench

fuzz: build
	@FUZZ_SECONDS=600 scripts/fuzz

clean:
	rm -rf build
