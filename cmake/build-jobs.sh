#!/usr/bin/env bash
# Prints how many compilers a build runs at once: one per processor, no more than the memory
# available holds (a release or sanitizer compile of the heaviest sources takes up to about
# 1 GiB), and at least one.
set -euo pipefail
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
by_memory=$(( ${available_kb:-0} / (1024 * 1024) ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs > 0 ? jobs : 1 ))
