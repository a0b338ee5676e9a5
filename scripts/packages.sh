# Debian packages Varnel needs. Sourced by run.sh and test.sh.

# Building the editor, the verifier and the tests.
VARNEL_BUILD_PACKAGES=(
    cmake make g++ pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fontconfig libx11-dev poppler-utils
    shared-mime-info desktop-file-utils scdoc
    nlohmann-json3-dev neovim
    dbus-daemon
)
# Building the Debian package and checking it: dpkg-shlibdeps and file (CPack's dependency
# search), the AppStream validator, man to render the manual pages, bash-completion.
VARNEL_PACKAGING_PACKAGES=(dpkg-dev file appstream man-db groff-base bash-completion)
# Checking that every C++ file is formatted as .clang-format says.
VARNEL_CHECK_PACKAGES=(clang-format)
# The sanitizer build and the fuzzer (clang with its runtime libraries).
VARNEL_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs those of the given packages that are missing, with apt-get, as root or via sudo.
varnel_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
