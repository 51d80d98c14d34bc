# Shared by run.sh and test.sh: installs the Debian packages the build needs when missing.
# lua5.4 is the reference interpreter that bench/script measures the behaviour scripts against.
VANTOR_PACKAGES="cmake g++ pkg-config ninja-build libsdl2-dev libsdl2-mixer-dev libgles-dev
  libegl-dev libgl1-mesa-dri libstb-dev nlohmann-json3-dev libpugixml-dev libpcre2-dev
  fonts-dejavu-core googletest libgtest-dev libgmock-dev libbenchmark-dev lua5.4 clang
  libclang-rt-14-dev"

vantor_install_packages() {
    local missing=()
    local p
    for p in $VANTOR_PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# vantor_build <build dir> [cmake options...]
vantor_build() {
    local dir="$1"; shift
    cmake -S "$VANTOR_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}
