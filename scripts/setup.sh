# Shared set-up of run.sh and test.sh: install what is missing, configure and build.
# Sourced, not run. Sets ORVANTA_ROOT and ORVANTA_BUILD (the caller may point ORVANTA_BUILD
# elsewhere before calling orvanta_build: test.sh builds its sanitized tests in build-test/).

ORVANTA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORVANTA_BUILD="$ORVANTA_ROOT/build"

ORVANTA_PACKAGES=(qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev libgl1-mesa-dri libgtest-dev libboost-dev
    libbenchmark-dev fonts-wqy-microhei fonts-liberation2 fonts-dejavu-core qt6-translations-l10n xvfb xauth
    cmake g++ make)

orvanta_install_missing() {
    local missing=()
    local pkg
    for pkg in "${ORVANTA_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them with: sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# Configures and builds $ORVANTA_BUILD; extra arguments go to the configure step.
orvanta_build() {
    cmake -S "$ORVANTA_ROOT" -B "$ORVANTA_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
    cmake --build "$ORVANTA_BUILD" -j "$(nproc)" || return 1
}
