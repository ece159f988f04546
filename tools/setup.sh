#!/usr/bin/env bash
# Installs the Debian packages Kelvano needs (only those missing), then
# configures and builds it into ./build: the targets named in
# KELVANO_TARGETS, or everything. Sourced by run.sh and test.sh.
set -euo pipefail

KELVANO_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
    libgl-dev fonts-liberation fonts-urw-base35 fonts-dejavu-core
    libwmf-dev libemf2svg-dev libexpat1-dev libjpeg-dev libpng-dev libfreetype-dev libx11-dev
    wfrench hunspell-fr mythes-fr dict-freedict-fra-eng stardict-xmlittre zlib1g-dev
    xdg-utils poppler-utils
    clang libclang-rt-14-dev
    chromium chromium-driver python3-selenium
)

kelvano_missing_packages() {
    local p
    for p in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
            printf '%s\n' "$p"
        fi
    done
}

kelvano_install_packages() {
    local missing
    missing=$(kelvano_missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing:" $missing
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}

# Builds the given targets (everything when none is given).
kelvano_build() {
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    local generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build build --parallel "$(nproc)" "${targets[@]}"
}

kelvano_install_packages "${KELVANO_PACKAGES[@]}"
# run.sh needs only the editor (with its word lists and help files).
kelvano_build ${KELVANO_TARGETS:-}
