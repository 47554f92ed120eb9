#!/bin/sh
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
# the mesh loader (with a seed corpus of small generated meshes), the slider data reader and our
# own image checks and decoders (with the decoder program's PNG reader).
#
#   fuzz/build.sh [OUTPUT_FOLDER]          (default: build-fuzz beside the repository)
#   OUTPUT_FOLDER/nif_load_fuzzer OUTPUT_FOLDER/corpus -max_total_time=600
#   OUTPUT_FOLDER/slider_data_fuzzer -max_total_time=300
#   OUTPUT_FOLDER/image_decoders_fuzzer -max_total_time=300 -malloc_limit_mb=256
#   OUTPUT_FOLDER/xml_readers_fuzzer -max_total_time=300   (works in a temporary folder: give a
#                                                           corpus folder as an absolute path)
#   valgrind OUTPUT_FOLDER/xml_readers_replay CORPUS_FOLDER  (the same target without sanitizers:
#                                                           the XML library is not built with them)
#
# The real game meshes of both editions, when ../shared/real/nif and ../shared/real/nif-se exist,
# are added to the seeds as well.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/../build-fuzz}
mkdir -p "$out/corpus"
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I$root"

# The targets build side by side.
pids=""
clang++ $flags -o "$out/nif_load_fuzzer" \
  "$root/fuzz/nif_load_fuzzer.cpp" "$root"/morphane/nif/*.cpp "$root"/platform/*.cpp -ltinyxml &
pids="$pids $!"

clang++ $flags -o "$out/slider_data_fuzzer" "$root/fuzz/slider_data_fuzzer.cpp" \
  "$root"/morphane/sliders/diff_file.cpp "$root"/morphane/nif/*.cpp "$root"/platform/*.cpp -ltinyxml &
pids="$pids $!"
clang++ $flags -o "$out/image_decoders_fuzzer" "$root/fuzz/image_decoders_fuzzer.cpp" \
  "$root"/tintara/image/raw_psd.cpp "$root"/tintara/image/psd_check.cpp "$root"/tintara/image/tga_file.cpp \
  "$root"/tintara/image/dds_layout.cpp "$root"/tintara/image/dds_decode.cpp "$root"/tintara/image/block_decode.cpp \
  "$root"/tintara/image/bc7_block.cpp "$root"/tintara/image/format_check.cpp "$root"/tintara/image/pixel_buffer.cpp \
  "$root"/tintara/image/parallel_rows.cpp "$root"/tintara/image/decoder/png_rows.cpp -lpng16 &
pids="$pids $!"
xml_sources="$root/fuzz/xml_readers_fuzzer.cpp $root/morphane/sliders/*.cpp $root/tintara/sets/*.cpp \
  $root/morphane/nif/*.cpp $root/platform/*.cpp"
clang++ $flags -o "$out/xml_readers_fuzzer" $xml_sources -ltinyxml &
pids="$pids $!"
g++ -std=c++20 -g -O1 -I"$root" -o "$out/xml_readers_replay" "$root/fuzz/replay_main.cpp" $xml_sources -ltinyxml &
pids="$pids $!"
mkdir -p "$out/corpus-xml"
cp "$root"/fuzz/seeds/xml/*.xml "$out/corpus-xml/"
mkdir -p "$out/corpus-images"
cp "$root"/fuzz/seeds/images/*.png "$out/corpus-images/"

# Seeds: the mesh tool's output at a few small sizes, both shape layouts of the 2011 edition and
# the 2016 edition's skinned shapes with their skin partitions.
clang++ -std=c++20 -O1 -I"$root" -o "$out/meshgen" "$root"/tools/meshgen/*.cpp \
  "$root"/morphane/nif/*.cpp "$root"/platform/*.cpp -ltinyxml &
pids="$pids $!"
for pid in $pids; do wait "$pid"; done
"$out/meshgen" body "$out/corpus/tiny12.nif" --vertices 12 --hands 4 --feet 0
"$out/meshgen" body "$out/corpus/tiny11.nif" --vertices 9 --hands 0 --feet 5 --user-version 11
"$out/meshgen" copies "$out/corpus/copies.nif" --vertices 20 --hands 0 --feet 0 \
  --copy Copy,inflate=1 --copy Longer,extra=2
"$out/meshgen" body "$out/corpus/tiny2016.nif" --vertices 10 --hands 4 --feet 0 --edition 2016
"$out/meshgen" copies "$out/corpus/copies2016.nif" --vertices 16 --hands 0 --feet 0 --edition 2016 \
  --copy Copy,inflate=1 --copy Longer,extra=2
for real in "$root/../shared/real/nif" "$root/../shared/real/nif-se"; do
  if [ -d "$real" ]; then
    for mesh in "$real"/*.nif; do cp "$mesh" "$out/corpus/$(basename "$real")-$(basename "$mesh")"; done
  fi
done
echo "built $out/nif_load_fuzzer (seeds in $out/corpus), $out/slider_data_fuzzer, $out/image_decoders_fuzzer, $out/xml_readers_fuzzer"
