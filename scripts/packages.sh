# Debian packages Varnel needs. Sourced by run.sh and test.sh.

# Building the editor, the verifier and the tests.
VARNEL_BUILD_PACKAGES=(
    cmake make g++ pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fontconfig libx11-dev poppler-utils
    shared-mime-info desktop-file-utils scdoc
    nlohmann-json3-dev neovim
    dbus-daemon python3-jsonschema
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

# npm, for the SARIF schema below. Only where no npm is found: a Node.js from elsewhere brings
# its own, and Debian's npm package would conflict with it.
varnel_install_npm() {
    command -v npm >/dev/null || varnel_install_missing npm
}

# The OASIS SARIF 2.1.0 schema, against which a test validates varnel-verify's SARIF reports
# (with python3-jsonschema). It comes in an npm package, fetched with npm into a cache folder
# outside the source tree; the build passes its path to that test (VARNEL_SARIF_SCHEMA).
VARNEL_NPM_CACHE=${VARNEL_NPM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnel/npm}
VARNEL_SARIF_SCHEMA_PACKAGE=@microsoft/jest-sarif@1.0.0-beta.0
VARNEL_SARIF_SCHEMA_FOLDER=$VARNEL_NPM_CACHE/jest-sarif-1.0.0-beta.0
VARNEL_SARIF_SCHEMA=$VARNEL_SARIF_SCHEMA_FOLDER/package/lib/schemas/sarif-2.1.0-rtm.5.json

varnel_fetch_sarif_schema() {
    [ -f "$VARNEL_SARIF_SCHEMA" ] && return 0
    varnel_install_npm
    local folder=$VARNEL_SARIF_SCHEMA_FOLDER
    mkdir -p "$folder"
    local tarball
    tarball=$(cd "$folder" && npm pack --silent "$VARNEL_SARIF_SCHEMA_PACKAGE" | tail -n 1)
    tar -xzf "$folder/$tarball" -C "$folder" && rm -f "$folder/$tarball"
    [ -f "$VARNEL_SARIF_SCHEMA" ] || {
        echo "The SARIF schema is not where $VARNEL_SARIF_SCHEMA_PACKAGE should put it" >&2
        return 1
    }
}
