#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a fixed time (FUZZ_SECONDS each, default 60), then
# replays every input the XML target kept under valgrind: the XML library is not built with the
# sanitizers, so only valgrind sees it read outside its buffer. Fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${FUZZ_DIR:-build-fuzz}" && cd "${FUZZ_DIR:-build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-60}
sh fuzz/build.sh "$out" >/dev/null

fuzz() {
  local target=$1 corpus=$2
  shift 2
  mkdir -p "$corpus"
  if ! "$out/$target" "$corpus" -max_total_time="$seconds" -artifact_prefix="$out/" "$@" >"$out/$target.log" 2>&1; then
    tail -n 60 "$out/$target.log"
    echo "fuzz: $target found a fault (inputs in $out)"
    return 1
  fi
  echo "fuzz: $target ran ${seconds} s, $(find "$corpus" -type f | wc -l) inputs kept"
}

fuzz nif_load_fuzzer "$out/corpus"
fuzz slider_data_fuzzer "$out/corpus-slider-data"
fuzz image_decoders_fuzzer "$out/corpus-images" -malloc_limit_mb=256
fuzz xml_readers_fuzzer "$out/corpus-xml"
if ! valgrind --error-exitcode=1 --quiet "$out/xml_readers_replay" "$out/corpus-xml" >"$out/xml_readers_replay.log" 2>&1; then
  tail -n 60 "$out/xml_readers_replay.log"
  echo "fuzz: valgrind saw the XML readers read or write outside a buffer"
  exit 1
fi
echo "fuzz: the XML target's inputs replayed under valgrind without a fault"
