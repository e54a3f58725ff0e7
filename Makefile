# The two user commands: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PASTA ?= $(HOME)/.local/share/Calvenor2017
# Where a launcher that names the icon by its theme name finds it.
ICONES ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/icons/hicolor/128x128/apps

.PHONY: run test build programa deps configure bench clean sanitize

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and what it needs at run time, without the tests and benchmarks.
programa: configure
	@cmake --build $(BUILD_DIR) --target programa -j $(JOBS)

run: programa
	@install -D -m 644 $(BUILD_DIR)/app/Calvenor2017.png "$(ICONES)/calvenor2017.png"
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

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own build
# folder. Undefined behaviour stops the test that meets it, so a report is a failure.
SAN_DIR ?= build-asan
SAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
sanitize: deps
	@cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
	  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)
	cd $(SAN_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR)
