#!/usr/bin/env bash
# Installs the Debian / Ubuntu packages that building, testing and the end-to-end checks need.
# Only what is missing is installed, so running it again is quick and changes nothing. Packages
# named as arguments are required as well; with --only first, only those (the browser edition
# needs none of the desktop's toolkit).
set -euo pipefail
only=0
if [[ "${1:-}" == --only ]]; then
    only=1
    shift
fi

required=(
    cmake
    ninja-build
    g++
    qt6-base-dev          # Qt 6 Core, Gui, Widgets, PrintSupport and Test, with their CMake configs
    qt6-svg-dev           # the window's icon is drawn from its SVG (Qt SVG)
    qt6-translations-l10n # Qt's own dialogs (file, print) in Japanese
    nlohmann-json3-dev    # lesson files (header-only)
    libstb-dev            # the ink inside a lesson file, as PNG (header-only)
    poppler-utils         # reads the hand-out PDFs back in the tests
    libgl-dev             # Qt6Gui's CMake config looks for OpenGL
    libgtest-dev
    libbenchmark-dev
    fonts-ipafont-gothic  # Japanese faces for the window's texts
    fonts-noto-cjk
    xvfb
    xauth
    x11-utils             # xprop: the window's icon as the desktop reads it
    xdotool
    imagemagick
    python3               # drives the end-to-end checks
    esbuild               # joins the browser page's modules into its one script
    "$@"                  # what the calling script needs besides (packaging, its checks)
)
optional=(
    clang-format
    clang                 # with libFuzzer (libclang-rt-dev) for the fuzz preset; CI needs both
    libclang-rt-dev
    desktop-file-utils    # checks the desktop entry
)
if ((only)); then
    required=("$@")
    optional=()
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: not a Debian-like system; install by hand: ${required[*]}" >&2
    exit 0
fi

installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" == ii* ]]
}

missing_required=()
for p in "${required[@]}"; do installed "$p" || missing_required+=("$p"); done
missing_optional=()
for p in "${optional[@]}"; do installed "$p" || missing_optional+=("$p"); done

if ((${#missing_required[@]} + ${#missing_optional[@]} > 0)); then
    if ((EUID == 0)); then
        as_root=(env)
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo env)
    else
        echo "install-deps: root or sudo needed to install:" \
            "${missing_required[*]} ${missing_optional[*]}" >&2
        exit 1
    fi
    apt=("${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends)

    echo "install-deps: installing ${missing_required[*]} ${missing_optional[*]}"
    "${apt[@]}" update
    if ((${#missing_required[@]} > 0)); then
        "${apt[@]}" install "${missing_required[@]}"
    fi
    for p in "${missing_optional[@]}"; do
        "${apt[@]}" install "$p" || echo "install-deps: optional $p not installed" >&2
    done
fi

if ((only)); then
    echo "install-deps: all packages present"
    exit 0
fi

# The Qt Test module's CMake config ships in qt6-base-dev on Debian 12 and Ubuntu 22.04 / 24.04.
# The list is read whole before it is searched: a pipe into `grep -q` would let grep stop early and
# dpkg die of SIGPIPE, which pipefail reports as a failure although the file is there.
qt_files=$(dpkg-query -L qt6-base-dev)
if ! grep -q '/cmake/Qt6Test/Qt6TestConfig\.cmake$' <<<"$qt_files"; then
    echo "install-deps: qt6-base-dev has no Qt6TestConfig.cmake; install the Qt 6 Test" \
        "development package of this release" >&2
    exit 1
fi
echo "install-deps: all packages present"
