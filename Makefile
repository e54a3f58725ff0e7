# The two user commands: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PASTA ?= $(HOME)/.local/share/Calvenor2017

.PHONY: run test build deps configure bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@mkdir -p "$(PASTA)"
	@# A folder without the data set's markers gets the archives, which the first start installs.
	@if [ -z "$$(find "$(PASTA)" -maxdepth 1 \( -iname pochis.db_ -o -iname ziv_base.db_ \) -print -quit)" ]; then \
	  for z in dados_do_cvn.zip ajuda.zip; do \
	    if [ -f "$(BUILD_DIR)/$$z" ]; then cp "$(BUILD_DIR)/$$z" "$(PASTA)/$$z"; fi; \
	  done; \
	fi
	$(BUILD_DIR)/app/Calvenor2017 --pasta "$(PASTA)"

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR)
