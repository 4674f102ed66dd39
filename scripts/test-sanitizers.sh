#!/usr/bin/env bash
# Builds the whole test suite and the fuzz targets (file readers, account names) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/, and runs them offscreen:
# the tests, then each fuzz target of fuzz/CMakeLists.txt (sheet, list file, planned-operations
# file, settings, amount, Windows-1252, access code, options file, instance lock, the OFX,
# QIF and CSV bank statements) for 30
# seconds on a copy of its seed corpus. Any
# sanitizer report, leak or failed check fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh sanitize
# Debug keeps Q_ASSERT; -O1 keeps the runs quick.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTIRELYX_SANITIZE=ON -DTIRELYX_FUZZ=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
export UBSAN_OPTIONS=print_stacktrace=1
# The fuzz targets are defined last, so they start once the tests are under way.
ctest --test-dir build-asan --output-on-failure --no-label-summary -j "$(nproc)"
