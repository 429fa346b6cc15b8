#!/usr/bin/env bash
# Sets up a Debian 12 machine for After Hours, builds it, then plays or tests.
#   tools/setup.sh play [game options]   install, build and start the game
#   tools/setup.sh test                  install, build and run every test
#                                        (the protocol scripts in the browser too; AFTERHOURS_WEB_TESTS=0 skips them)
#   tools/setup.sh web [--port N]        install, build the web version into build-web/ and serve it
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-play}
shift || true

packages=(g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfribidi-dev librsvg2-dev libcairo2-dev libvorbis-dev
  fonts-noto-core fonts-noto-cjk fonttools librsvg2-bin python3
  libgtest-dev libbenchmark-dev desktop-file-utils appstream)
# The fuzzers of the files and lines the game parses are built with clang;
# the windowed game's cases run on a virtual display.
if [ "$mode" = test ]; then packages+=(clang-14 libclang-rt-14-dev xvfb xauth); fi
web_tests=${AFTERHOURS_WEB_TESTS:-1}
# The web version: Emscripten and Node.js build it, Chromium runs its tests.
# Commands already there from elsewhere (Node.js from another source) are kept.
if [ "$mode" = web ] || { [ "$mode" = test ] && [ "$web_tests" = 1 ]; }; then
  command -v emcc >/dev/null || packages+=(emscripten)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
  if [ "$mode" = test ]; then command -v chromium >/dev/null || packages+=(chromium); fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
case "$mode" in
  play)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAFTERHOURS_TESTS=OFF -DAFTERHOURS_BENCH=OFF
    cmake --build build -j"$jobs"
    exec build/afterhours "$@"
    ;;
  test)
    # The windowed cases must run, not be skipped for want of a display.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAFTERHOURS_WINDOWED_TESTS=ON
    cmake --build build -j"$jobs"
    (cd build && ctest --output-on-failure -j"$jobs")
    # The same game under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DAFTERHOURS_SANITIZE=ON -DAFTERHOURS_BENCH=OFF \
      -DAFTERHOURS_WINDOWED_TESTS=ON
    cmake --build build-sanitize -j"$jobs"
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -E '^monkey')
    # The guided monkey: 20,000 steps on four seeds, the same on every machine,
    # failing on any fault.
    tools/soak 20000 4 build-sanitize
    # Each fuzzer briefly, after replaying the inputs of the faults it found.
    tools/fuzz all 10
    if [ "$web_tests" = 1 ]; then
      AFTERHOURS_HOST_BUILD=build tools/web-build
      AFTERHOURS_DESKTOP=build/afterhours tools/web-test
    fi
    ;;
  web)
    AFTERHOURS_HOST_BUILD=build tools/web-build
    exec tools/web-serve "$@"
    ;;
  *)
    echo "usage: tools/setup.sh play|test|web" >&2
    exit 2
    ;;
esac
