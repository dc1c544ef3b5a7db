#!/bin/sh
# Builds the decode fuzzer with clang in its own tree and runs it for a short while.
# Exit 77 (skipped) when clang or its libFuzzer runtime is missing.
set -eu
src=$1
out=$2
secs=${FUZZ_SECONDS:-20}

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
    echo "fuzz: clang not found, skipped"
    exit 77
fi
mkdir -p "$out"
probe="$out/probe.cpp"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe" -o "$out/probe" >/dev/null 2>&1; then
    echo "fuzz: clang has no libFuzzer runtime, skipped"
    exit 77
fi

generator=""
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$src/tests/fuzz/standalone" -B "$out/tree" $generator \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLORB_SOURCE_DIR="$src" >/dev/null
cmake --build "$out/tree" --target decode_fuzz

# Seeds: serialiser bytes of each kind, and cloud texts made of some of them.
corpus="$out/corpus"
mkdir -p "$corpus"
seed() { printf "$2" >"$corpus/seed_$1"; }
seed int '\004\201\000'
seed neg '\004\377\377\377\377'
seed double '\005\077\370\000\000\000\000\000\000'
seed strings '\011\007\001\006\005hi\006\000\006\001'
seed holes '\011\007\001\000\004\001\000'
seed object '\012\013\001\003a\004\001\003b\011\003\001\006\003x\001'
seed refs '\011\007\001\012\013\001\003a\004\001\001\012\002\012\001\000\004\002\001'
seed sealed '\012\053\003P\003x\003y\004\001\004\002\003z\004\003\001'
seed assoc '\011\003\003k\004\005\001\004\011'
seed sparse '\011\003\0033\004\004\00515\006\003x\001\004\001'
if command -v python3 >/dev/null 2>&1; then
    python3 - "$corpus" <<'PY'
import base64, sys, zlib
out = sys.argv[1]
seeds = {
    "text_array": b"\x09\x07\x01\x04\x01\x06\x05hi\x0a\x0b\x01\x03a\x05\x3f\xf8\0\0\0\0\0\0\x01",
    "text_record": b"\x0a\x0b\x01\x03a\x04\x01\x01",
    "text_empty": b"\x09\x01\x01",
}
for name, amf in seeds.items():
    text = base64.urlsafe_b64encode(zlib.compress(amf)).replace(b"=", b".")
    with open(f"{out}/seed_{name}", "wb") as f:
        f.write(text)
PY
fi

"$out/tree/decode_fuzz" -max_total_time="$secs" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$corpus"
