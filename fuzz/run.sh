#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan) and runs each one for
# FUZZ_TIME seconds. Settings (environment or make variables):
#   FUZZ_TIME=60          seconds per target
#   FUZZ_TARGETS="a b"    names without "_fuzz" (default: every fuzz/*_fuzz.cpp)
#   FUZZ_BUILD=build/fuzz build folder; the growing corpora, logs and findings live in it
#   FUZZ_KEEP_GOING=1     go on after a finding (libFuzzer fork mode), so that a known
#                         fault does not hide the ones behind it
# The seed corpora in fuzz/corpus/ are only read. Findings land in
# $FUZZ_BUILD/artifacts/<name>/; minimise one and keep it in fuzz/crashers/<name>/.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD:-build/fuzz}
TIME=${FUZZ_TIME:-60}
JOBS=${JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang is needed: apt-get install -y clang libclang-rt-dev" >&2
  exit 1
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQUILLET_FUZZ=ON -DQUILLET_SANITIZE=ON -DQUILLET_BUILD_TESTS=OFF \
  -DQUILLET_BUILD_BENCH=OFF >/dev/null || exit 1
cmake --build "$BUILD" -j "$JOBS" --target fuzz_all || exit 1

targets=${FUZZ_TARGETS:-$(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The same leak suppressions as the tests: third-party libraries that keep state for the
# process's lifetime (SDL's driver state among them) are not findings.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
mkdir -p "$BUILD/logs"
failed=()
for name in $targets; do
  bin="$BUILD/fuzz/${name}_fuzz"
  [ -x "$bin" ] || { echo "fuzz: no target $name" >&2; failed+=("$name"); continue; }
  mkdir -p "$BUILD/corpus/$name" "$BUILD/artifacts/$name"
  extra=()
  [ -n "${FUZZ_KEEP_GOING:-}" ] && extra+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  case "$name" in
    template|catalog|tables) extra+=(-max_len=200000) ;;  # deep and long documents matter here
    bundle|image) extra+=(-max_len=65536) ;;
  esac
  case "$name" in
    bundle|image) ;;
    *) extra+=(-dict=fuzz/json.dict) ;;
  esac
  # Known crashers first: each one still failing is reported, then the fuzzing goes on.
  if compgen -G "fuzz/crashers/$name/*" >/dev/null; then
    for c in fuzz/crashers/"$name"/*; do
      if ! "$bin" -rss_limit_mb=2048 -timeout=10 "$c" >"$BUILD/logs/$name.crasher.log" 2>&1; then
        echo "fuzz: $name: known crasher $c still fails"
      fi
    done
  fi
  echo "fuzz: $name for ${TIME}s"
  if "$bin" -max_total_time="$TIME" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$BUILD/artifacts/$name/" "${extra[@]}" "$BUILD/corpus/$name" "fuzz/corpus/$name" \
      >"$BUILD/logs/$name.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^cov:|#[0-9]+.*DONE" "$BUILD/logs/$name.log" | tail -1
  else
    echo "fuzz: $name FOUND A FAULT (log $BUILD/logs/$name.log, input in $BUILD/artifacts/$name/)"
    grep -m3 -E "ERROR: |runtime error:|SUMMARY" "$BUILD/logs/$name.log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults in: ${failed[*]}"
  exit 1
fi
echo "fuzz: no faults"
