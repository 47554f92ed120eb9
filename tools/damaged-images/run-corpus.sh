#!/bin/sh
# Builds a corpus of damaged textures from sound ones and checks that tintara's decoder turns none
# of them into made-up pixels, above all none of those on which the image library faults.
#
#   tools/damaged-images/run-corpus.sh BUILD_FOLDER OUTPUT_FOLDER [COPIES_PER_FILE] [SEED_FILE...]
#
# Seeds: the given files, else ../shared/real/img and the example working folder of the build.
# Each damaged copy is loaded by the library alone under valgrind, and by tintara-decoder; what
# tintara-decoder accepts is decoded again under valgrind.
# Written to OUTPUT_FOLDER: faults.txt (the library's faults, by kind), accepted.txt (of those,
# the files tintara-decoder decodes from what they hold), made-up.txt (files it decodes with a
# fault of its own: must stay empty) and the corpus itself.
set -eu

# One damaged file (the script calls itself for each). "fault KIND FILE" when the library alone
# misbehaves on it: "bounds" for an invalid read or write, "dies" for a crash or a limit,
# "uninitialised" for a decision on memory never written. "accepted FILE" when tintara-decoder
# turns such a file into pixels (our decoders read what the file holds, whatever its header's
# redundant fields say). "made-up FILE" when tintara-decoder, run again under valgrind, faults on
# any file it accepts.
if [ "$1" = "--check" ]; then
  build=$2
  file=$3
  decoder="$build/tintara/app/tintara-decoder"
  log=$(mktemp)
  status=0
  timeout 120 valgrind -q --error-exitcode=99 --log-file="$log" \
    "$build/tools/damaged-images/library-load-probe" "$file" >/dev/null 2>&1 || status=$?
  kind=""
  if grep -q "Invalid read\|Invalid write" "$log"; then kind=bounds
  elif [ "$status" -gt 128 ] || grep -q "Process terminating" "$log"; then kind=dies
  elif [ "$status" -eq 99 ]; then kind=uninitialised
  fi
  [ -n "$kind" ] && echo "fault $kind $file"
  if "$decoder" "$file" >/dev/null 2>&1; then
    [ -n "$kind" ] && echo "accepted $file"
    status=0
    timeout 120 valgrind -q --error-exitcode=99 --log-file="$log" "$decoder" "$file" >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then echo "made-up $file"; fi
  fi
  rm -f "$log"
  exit 0
fi

build=$(cd "$1" && pwd)
out=$2
copies=${3:-200}
shift 3 2>/dev/null || shift $#
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out/corpus"
out=$(cd "$out" && pwd)
if [ $# -eq 0 ]; then
  set -- $(ls "$root"/../shared/real/img/*.dds "$root"/../shared/real/img/*.psd \
    $(find "$build/examples/tintara" -name '*.tga' -o -name '*.psd' -o -name '*.dds' 2>/dev/null | head -20) 2>/dev/null)
fi
seed=1
for file in "$@"; do
  "$build/tools/damaged-images/image-mutator" "$file" "$out/corpus" "$copies" "$seed"
  seed=$((seed + 1))
done

ls "$out/corpus"/* | xargs -P 8 -n 1 "$0" --check "$build" > "$out/results.txt"
grep '^fault' "$out/results.txt" | cut -d' ' -f2- | sort > "$out/faults.txt" || true
grep '^accepted' "$out/results.txt" | cut -d' ' -f2- | sort > "$out/accepted.txt" || true
grep '^made-up' "$out/results.txt" | cut -d' ' -f2- | sort > "$out/made-up.txt" || true
echo "$(ls "$out/corpus" | wc -l) damaged files; the library faults on $(wc -l < "$out/faults.txt")" \
  "($(grep -c '^bounds' "$out/faults.txt") out of bounds, $(grep -c '^dies' "$out/faults.txt") dying," \
  "$(grep -c '^uninitialised' "$out/faults.txt") on uninitialised memory);" \
  "tintara-decoder decodes $(wc -l < "$out/accepted.txt") of those from what they hold;" \
  "of all the files it decodes, $(wc -l < "$out/made-up.txt") with a fault of its own (made-up pixels)"
