# shellcheck shell=bash
# Sourced by the scripts that build: installs the Debian packages they need
# from scripts/packages.txt, and runs commands with their output shown only
# when they fail.

packages_list=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/packages.txt

# The packages of the named groups in packages.txt. A comment line
# "# GROUP: what needs it" starts a group.
packages_of() {
    awk -v groups=" $* " '
        /^#/ { sub(/:.*/, "", $2); wanted = index(groups, " " $2 " "); next }
        NF && wanted { print $1 }' "$packages_list"
}

# Runs a command with no input, keeping its output back unless it fails;
# then the output goes to standard error. Returns the command's status.
run_quietly() {
    local out status=0
    out=$("$@" 2>&1 </dev/null) || status=$?
    ((status == 0)) || printf '%s\n' "$out" >&2
    return "$status"
}

# need_packages WHO GROUP...: as root installs the packages of the named
# groups that are not installed; otherwise names them, says how to install
# them and exits 1. WHO starts each message. Without dpkg (not Debian)
# nothing is checked: the build then says what it lacks.
need_packages() {
    local who=$1 package missing=()
    shift
    command -v dpkg-query >/dev/null || return 0
    for package in $(packages_of "$@"); do
        # The second letter "i" is installed (held or not); a removed package
        # whose configuration is kept is still known to dpkg, so being known
        # is not enough.
        [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) == ?i* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)); then
        echo "$who: missing Debian packages: ${missing[*]}" >&2
        echo "$who: install them as root with: apt-get install ${missing[*]}" >&2
        echo "$who: (or run $0 as root, which installs them)" >&2
        exit 1
    fi
    echo "$who: installing ${missing[*]}" >&2
    if ! run_quietly apt-get update -q ||
       ! run_quietly env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; then
        echo "$who: installing ${missing[*]} failed" >&2
        exit 1
    fi
}
