#!/usr/bin/env bash
# Runs the provider modules in a real OpenPegasus 2.14 and in this project's CIM server over the
# same array model, and prints what each answers, side by side.
usage() {
    cat <<'EOF'
Usage: scripts/openpegasus-check.sh [--bench] [--model FILE] [--keep]

Checks the provider modules in an existing OpenPegasus 2.14 against this project's CIM server:
builds the three modules and the libksvapi simulator against OpenPegasus, compiles a private
repository with OpenPegasus's cimmofl (the DMTF CIM schema 2.41 that OpenPegasus ships into
root/ksv, the project's MOF into root/ksv and root/PG_Internal, the registration into
root/PG_InterOp), starts OpenPegasus's cimserver on a free loopback port with authentication
on, once with providers in process and once out of process (forceProviderProcesses), and the
project's ksv-cimserver beside it. Then it runs the same wbemcli and cimcli commands against
both and prints a table: operation, answer on each, equal or not, after normalising what
DSP0200 leaves free (host names in paths, order of results, white space between elements).

  --bench       also time enumerations over a generated 1,920-disk array on both servers,
                one after the other in this run, with ratios and the servers' memory
                (resident set of the server and its provider agents); with providers in
                process, also the end-to-end benchmark (cimxml_wire_bench) of both
                servers, their rounds taken in turn, with 1, 8 and 32 clients, side by side
  --model FILE  the array model (default examples/arrays/demo.json)
  --keep        keep the temporary directory (logs, repository, raw answers)

OpenPegasus is named by environment variables:
  PEGASUS_HOME  the tree its own build leaves (bin/, lib/, repository/ made by
                `make build` and `make repository`), or an installed tree with bin/, lib/,
                include/ and a repository/ (set PEGASUS_REPOSITORY when it lives elsewhere)
  PEGASUS_ROOT  its source tree, for a build tree: headers under src/, the schema under
                Schemas/CIM241/DMTF (for an installed tree set PEGASUS_SCHEMA to the
                cim_schema_2.41.0.mof to compile)

Beside the build directories of this tree (build/ as scripts/build.sh makes it, and
build-openpegasus/ for the modules built against OpenPegasus), everything the run writes goes to
a temporary directory it creates and removes: a private PEGASUS_HOME for cimserver
(configuration, repository copy, logs, providers) and the answers. Two things lie outside it. OpenPegasus authenticates only operating-system
accounts (PAM), so when run as root the script creates a system account for each user of the
array model that does not exist yet, with the model's password, and deletes those accounts at
the end; run as another user, those accounts must already exist with the model's passwords.
And OpenPegasus keeps its start file, lock and local socket in fixed places (/var/tmp for a
build tree, /var/run or /var/opt for an installed one), so only one cimserver of that build can
run at a time: the script refuses to start while one is running (cimserver --status), and
cimserver's own start lock refuses a second server that slips in between.
EOF
}
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

bench=false
model=examples/arrays/demo.json
keep=false
while [ $# -gt 0 ]; do
    case "$1" in
        --bench) bench=true ;;
        --model) model="$2"; shift ;;
        --keep) keep=true ;;
        -h|--help) usage; exit 0 ;;
        *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
model="$(realpath "$model")"

fail() { echo "openpegasus-check: $*" >&2; exit 1; }

# ---- What is needed ---------------------------------------------------------------------------

[ -n "${PEGASUS_HOME:-}" ] ||
    fail "no OpenPegasus given: set PEGASUS_HOME to an OpenPegasus 2.14 build or installed tree
(and PEGASUS_ROOT to its source tree for a build tree); see --help"
pegasus_bin="$PEGASUS_HOME/bin"
for tool in cimserver cimmofl cimcli cimprovider; do
    [ -x "$pegasus_bin/$tool" ] || fail "$pegasus_bin/$tool is missing: is PEGASUS_HOME an OpenPegasus 2.14 tree?"
done
if [ -f "$PEGASUS_HOME/include/Pegasus/Common/Config.h" ]; then
    pegasus_include="$PEGASUS_HOME/include"
elif [ -n "${PEGASUS_ROOT:-}" ] && [ -f "$PEGASUS_ROOT/src/Pegasus/Common/Config.h" ]; then
    pegasus_include="$PEGASUS_ROOT/src"
else
    fail "no OpenPegasus headers: neither \$PEGASUS_HOME/include nor \$PEGASUS_ROOT/src holds Pegasus/Common/Config.h"
fi
schema="${PEGASUS_SCHEMA:-${PEGASUS_ROOT:-/nonexistent}/Schemas/CIM241/DMTF/cim_schema_2.41.0.mof}"
[ -f "$schema" ] || fail "no DMTF CIM schema 2.41 at $schema: set PEGASUS_ROOT or PEGASUS_SCHEMA"
base_repository="${PEGASUS_REPOSITORY:-$PEGASUS_HOME/repository}"
[ -d "$base_repository/root#PG_InterOp" ] ||
    fail "no OpenPegasus repository with root/PG_InterOp at $base_repository (run its 'make repository', or set PEGASUS_REPOSITORY)"
command -v wbemcli >/dev/null || fail "wbemcli is missing: scripts/setup.sh installs it"
if PEGASUS_HOME="$PEGASUS_HOME" "$pegasus_bin/cimserver" --status >/dev/null 2>&1; then
    fail "an OpenPegasus cimserver of this build is running; it keeps its start file and local socket in fixed places, so stop it first (cimserver -s)"
fi

tmp="$(mktemp -d "${TMPDIR:-/tmp}/ksv-openpegasus.XXXXXX")"
servers=()
created_accounts=()
cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
    for account in "${created_accounts[@]}"; do userdel "$account" 2>/dev/null || true; done
    if $keep; then echo "kept: $tmp"; else rm -rf "$tmp"; fi
}
trap cleanup EXIT

step() { printf '== %s\n' "$*" >&2; }

# ---- Builds -----------------------------------------------------------------------------------

step "building the project's server and the modules for it"
scripts/build.sh plain ksv-cimserver KSV_DiskDriveProvider KSV_StorageVolumeProvider \
    KSV_DriveCageProvider ksvsim-generate cimxml_wire_bench >"$tmp/build-project.log" 2>&1 ||
    fail "the project's build failed; see $tmp/build-project.log (--keep keeps it)"

step "building the modules and the simulator against OpenPegasus"
cmake -S . -B build-openpegasus -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKSV_OPENPEGASUS_HOME="$PEGASUS_HOME" -DKSV_OPENPEGASUS_INCLUDE_DIR="$pegasus_include" \
    -DKSV_OPENPEGASUS_LIBRARY_DIR="$PEGASUS_HOME/lib" >"$tmp/build-pegasus.log" 2>&1 &&
    cmake --build build-openpegasus -j "$(nproc)" --target KSV_DiskDriveProvider \
        KSV_StorageVolumeProvider KSV_DriveCageProvider ksvapi >>"$tmp/build-pegasus.log" 2>&1 ||
    fail "building against OpenPegasus failed; see $tmp/build-pegasus.log (--keep keeps it)"
providers="$tmp/providers"
mkdir -p "$providers"
find build-openpegasus -name 'lib*.so*' \( -name 'libKSV_*' -o -name 'libksvapi*' \) \
    -exec cp -P {} "$providers" \;

# ---- A private OpenPegasus home ---------------------------------------------------------------

step "compiling a private repository with cimmofl"
home="$tmp/home"
mkdir -p "$home"
ln -s "$pegasus_bin" "$home/bin"
ln -s "$PEGASUS_HOME/lib" "$home/lib"
cp -a "$base_repository" "$home/repository"
mof() { "$pegasus_bin/cimmofl" -R "$home" -N repository "$@" >>"$tmp/cimmofl.log" 2>&1 ||
        fail "cimmofl $* failed; see $tmp/cimmofl.log"; }
mof -n root/ksv -I "$(dirname "$schema")" "$schema"
mof -n root/ksv -I mof mof/root_ksv.mof
mof -n root/PG_Internal -I mof mof/root_PG_Internal.mof
mof -n root/PG_InterOp -I mof mof/root_PG_InterOp.mof

users="$(perl -MJSON::PP -e 'local $/; my $m = decode_json(<STDIN>);
    print "$_->{name} $_->{password}\n" for @{ $m->{users} || [] }' <"$model")"
while read -r name password; do
    [ -n "$name" ] || continue
    if ! id "$name" >/dev/null 2>&1; then
        [ "$(id -u)" = 0 ] || fail "user $name of the array has no system account; run as root to create it"
        useradd --system --no-create-home --shell /usr/sbin/nologin "$name"
        created_accounts+=("$name")
        echo "$name:$password" | chpasswd
    fi
done <<<"$users"
read -r admin admin_password <<<"$(head -n 1 <<<"$users")"

free_port() {
    perl -MIO::Socket::INET -e 'print IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1")->sockport'
}

wait_for_port() {
    local port=$1 pid=$2 log=$3
    for _ in $(seq 1 300); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
        kill -0 "$pid" 2>/dev/null || fail "the server stopped; see $log"
        sleep 0.2
    done
    fail "the server did not listen on port $port; see $log"
}

pegasus_pid=""
start_pegasus() {
    local force=$1 port
    port="$(free_port)"
    env PEGASUS_HOME="$home" KSV_ARRAY_MODEL="$2" KSV_LOG_LEVEL=2 \
        LD_LIBRARY_PATH="$providers:$PEGASUS_HOME/lib" \
        "$pegasus_bin/cimserver" daemon=false enableHttpConnection=true httpPort="$port" \
        enableHttpsConnection=false listenAddress=127.0.0.1 enableAuthentication=true \
        forceProviderProcesses="$force" providerDir="$providers:$PEGASUS_HOME/lib" \
        >>"$tmp/cimserver.log" 2>&1 &
    pegasus_pid=$!
    servers+=("$pegasus_pid")
    wait_for_port "$port" "$pegasus_pid" "$tmp/cimserver.log"
    pegasus_port=$port
}

project_pid=""
start_project() {
    local port
    port="$(free_port)"
    # OpenPegasus's libraries carry the same names as the project's.
    env -u LD_LIBRARY_PATH build/src/cimserver/ksv-cimserver --address 127.0.0.1 --port "$port" \
        --socket "$tmp/ksv-cimserver.socket" --array-model "$1" --log-level 2 \
        >>"$tmp/ksv-cimserver.log" 2>&1 &
    project_pid=$!
    servers+=("$project_pid")
    wait_for_port "$port" "$project_pid" "$tmp/ksv-cimserver.log"
    project_port=$port
}

stop_server() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# ---- The scenarios ----------------------------------------------------------------------------

# One present disk of the model, its system and the two users the array treats differently.
read -r system disk_id refused <<<"$(perl -MJSON::PP -e 'local $/; my $m = decode_json(<STDIN>);
    my ($d) = grep { !$_->{absent} } @{ $m->{disks} };
    my ($r) = grep { exists $_->{cimAccess} && !$_->{cimAccess} } @{ $m->{users} || [] };
    printf "%s %s-id-%d %s\n", $m->{system}{name}, uc $d->{wwn}, $d->{id}, $r ? $r->{name} : "-"' <"$model")"
refused_password="$(awk -v u="$refused" '$1 == u { print $2 }' <<<"$users")"
keys="SystemCreationClassName=\"KSV_StorageSystem\",SystemName=\"$system\""
disk="KSV_DiskDrive.CreationClassName=\"KSV_DiskDrive\",DeviceID=\"$disk_id\",$keys"
spaced_disk="KSV_DiskDrive.CreationClassName=\"KSV_DiskDrive\",DeviceID=\"$disk_id \",$keys"
extent="KSV_DiskStorageExtent.CreationClassName=\"KSV_DiskStorageExtent\",DeviceID=\"$disk_id\",$keys"
no_pair="KSV_AssociatedPrimordialDisks.GroupComponent=\"KSV_StoragePool.InstanceID=\\\"none\\\"\",PartComponent=\"${extent//\"/\\\"}\""

# label|client|user|arguments: wbemcli arguments take the URL's object part after '@URL:'.
scenarios() {
    local class
    for class in KSV_DiskDrive KSV_DiskDrivePackage KSV_DiskSoftwareIdentity KSV_DiskStorageExtent \
        KSV_SystemDisk KSV_SystemExtent KSV_DiskPackageRealizes KSV_AssociatedPrimordialDisks \
        KSV_VolumeBasedOnDiskExtent KSV_DiskSoftware KSV_DiskPresent; do
        echo "wbemcli ein $class|wbemcli|$admin|ein @:$class"
        echo "wbemcli ei $class|wbemcli|$admin|ei @:$class"
    done
    echo "wbemcli gi disk|wbemcli|$admin|gi @:$disk"
    echo "wbemcli gi disk, key with trailing space|wbemcli|$admin|gi @:$spaced_disk"
    echo "wbemcli ain disk|wbemcli|$admin|ain @:$disk"
    echo "wbemcli ai disk|wbemcli|$admin|ai @:$disk"
    echo "wbemcli rin disk|wbemcli|$admin|rin @:$disk"
    echo "wbemcli ri disk|wbemcli|$admin|ri @:$disk"
    echo "wbemcli ei unknown class|wbemcli|$admin|ei @:KSV_NoSuchClass"
    [ "$refused" = - ] || echo "wbemcli ein as refused user|wbemcli|$refused|ein @:KSV_DiskDrive"
    echo "cimcli ni|cimcli|$admin|ni KSV_DiskDrive"
    echo "cimcli ei|cimcli|$admin|ei KSV_DiskDrive"
    echo "cimcli gi|cimcli|$admin|gi $disk"
    echo "cimcli a|cimcli|$admin|a $disk"
    echo "cimcli an|cimcli|$admin|an $disk"
    echo "cimcli r|cimcli|$admin|r $disk"
    echo "cimcli rn|cimcli|$admin|rn $disk"
    echo "cimcli nc|cimcli|$admin|nc KSV_DiskDrive"
    echo "cimcli gc|cimcli|$admin|gc KSV_DiskDrive"
    echo "cimcli ei unknown class|cimcli|$admin|ei KSV_NoSuchClass"
    echo "cimcli gi pair that does not exist|cimcli|$admin|gi $no_pair"
    echo "cimcli cci|cimcli|$admin|cci"
}

password_of() {
    if [ "$1" = "$refused" ]; then echo "$refused_password"; else awk -v u="$1" '$1 == u { print $2 }' <<<"$users"; fi
}

# Runs one scenario against the server on a port; prints the answer, then its time on stderr.
run_scenario() {
    local client=$1 user=$2 arguments=$3 port=$4 password operation object
    password="$(password_of "$user")"
    if [ "$client" = wbemcli ]; then
        operation="${arguments%% *}"
        object="${arguments#* @:}"
        timeout 120 wbemcli "$operation" -nl \
            "http://$user:$password@127.0.0.1:$port/root/ksv:$object" 2>&1 || true
    else
        # shellcheck disable=SC2086 # the arguments are words
        timeout 120 "$pegasus_bin/cimcli" $arguments -n root/ksv -l "127.0.0.1:$port" \
            -u "$user" -p "$password" 2>&1 || true
    fi
}

# What DSP0200 leaves free: host names in paths, the order of results and of properties, white
# space between elements; the host:port each client prints.
normalise() {
    sed -E -e 's#127\.0\.0\.1:[0-9]+#HOST#g' -e 's#//[^/"]+/root/#//HOST/root/#g' \
        -e 's#(Host|host)( name)?[ :=]+[A-Za-z0-9._-]+#\1=HOST#g' -e 's/[[:space:]]+$//' \
        -e '/^[[:space:]]*$/d' -e '/^Count of |^Total |seconds|^Elapsed/d' |
        LC_ALL=C sort
}

# One line: the first error named, else the number of lines.
summary() {
    local error
    error="$(grep -o 'CIM_ERR_[A-Z_]*\|Exception: .*' "$1" | head -n 1 | cut -c1-30 || true)"
    if [ -n "$error" ]; then echo "$error"; else echo "$(wc -l <"$1") lines"; fi
}

# Runs every scenario against both servers and prints the table; differences go to $tmp.
compare() {
    local mode=$1 label client user arguments equal=0 total=0 start elapsed_p elapsed_o
    printf '\n%-44s | %-28s | %-28s | %s\n' "operation ($mode)" "project's host" "OpenPegasus" "equal"
    printf '%s\n' "$(printf '%.0s-' $(seq 1 112))"
    while IFS='|' read -r label client user arguments; do
        local base="$tmp/answers/$mode/$(echo "$label" | tr -c 'A-Za-z0-9' '_')"
        mkdir -p "$(dirname "$base")"
        start=$(date +%s%N)
        run_scenario "$client" "$user" "$arguments" "$project_port" >"$base.project"
        elapsed_p=$(( ($(date +%s%N) - start) / 1000000 ))
        start=$(date +%s%N)
        run_scenario "$client" "$user" "$arguments" "$pegasus_port" >"$base.pegasus"
        elapsed_o=$(( ($(date +%s%N) - start) / 1000000 ))
        normalise <"$base.project" >"$base.project.norm"
        normalise <"$base.pegasus" >"$base.pegasus.norm"
        total=$((total + 1))
        local verdict=no
        if cmp -s "$base.project.norm" "$base.pegasus.norm"; then verdict=yes; equal=$((equal + 1)); fi
        printf '%-44s | %-28s | %-28s | %s\n' "$label" \
            "$(summary "$base.project") ${elapsed_p}ms" "$(summary "$base.pegasus") ${elapsed_o}ms" "$verdict"
        if [ "$verdict" = no ]; then
            diff "$base.project.norm" "$base.pegasus.norm" | head -n 6 | sed 's/^/      /' |
                cut -c1-160 || true
        fi
    done < <(scenarios)
    printf '%d of %d equal\n' "$equal" "$total"
}

# ---- Benchmark --------------------------------------------------------------------------------

request() {
    local operation=$1 class=$2 parameters=""
    [ "$operation" = EnumerateInstances ] &&
        parameters='<IPARAMVALUE NAME="LocalOnly"><VALUE>FALSE</VALUE></IPARAMVALUE>'
    cat <<EOF
<?xml version="1.0" encoding="utf-8"?>
<CIM CIMVERSION="2.0" DTDVERSION="2.0"><MESSAGE ID="1" PROTOCOLVERSION="1.0"><SIMPLEREQ><IMETHODCALL NAME="$operation"><LOCALNAMESPACEPATH><NAMESPACE NAME="root"/><NAMESPACE NAME="ksv"/></LOCALNAMESPACEPATH><IPARAMVALUE NAME="ClassName"><CLASSNAME NAME="$class"/></IPARAMVALUE>$parameters</IMETHODCALL></SIMPLEREQ></MESSAGE></CIM>
EOF
}

# Seconds one raw CIM-XML request takes, and the seconds to its first byte.
timed_post() {
    local port=$1 credentials=$2 operation=$3 class=$4
    request "$operation" "$class" | curl -s -o /dev/null -w '%{time_total} %{time_starttransfer}\n' \
        -u "$credentials" -H 'Content-Type: application/xml; charset="utf-8"' \
        -H 'CIMProtocolVersion: 1.0' -H 'CIMOperation: MethodCall' -H "CIMMethod: $operation" \
        -H 'CIMObject: root%2Fksv' --data-binary @- "http://127.0.0.1:$port/cimom"
}

descendants() {
    local child
    for child in $(pgrep -P "$1" || true); do
        echo "$child"
        descendants "$child"
    done
}

# Resident memory of a server and its provider agents, now and at peak, in MB.
memory() {
    local pid=$1 rss=0 hwm=0 child
    for child in $pid $(descendants "$pid"); do
        rss=$((rss + $(awk '/^VmRSS/ { print $2 }' "/proc/$child/status" 2>/dev/null || echo 0)))
        hwm=$((hwm + $(awk '/^VmHWM/ { print $2 }' "/proc/$child/status" 2>/dev/null || echo 0)))
    done
    echo "$((rss / 1024)) $((hwm / 1024))"
}

bench_line() {
    local label=$1 project=$2 pegasus=$3
    printf '%-46s %12s %12s %8s\n' "$label" "$project" "$pegasus" \
        "$(awk -v a="$project" -v b="$pegasus" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
}

parallel_seconds() {
    local port=$1 credentials=$2 start
    start=$(date +%s%N)
    for _ in 1 2 3 4 5 6 7 8; do
        timed_post "$port" "$credentials" EnumerateInstances KSV_DiskDrive >/dev/null &
    done
    wait
    awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# The project's host checks the array's passwords, OpenPegasus the system account's.
benchmark() {
    local mode=$1 big=$2 operation class p o pp op project_credentials
    project_credentials="$admin:$(perl -MJSON::PP -e 'local $/; my $m = decode_json(<STDIN>);
        print map { $_->{name} eq $ARGV[0] ? $_->{password} : () } @{ $m->{users} }' "$admin" <"$big")"
    printf '\nBenchmark (%s), %s: seconds on each host, ratio project/OpenPegasus\n' "$mode" "$(basename "$big")"
    printf '%-46s %12s %12s %8s\n' "operation" "project" "OpenPegasus" "ratio"
    # The first request loads the providers and their caches: timed apart.
    for op in "EnumerateInstanceNames KSV_DiskDrive" "EnumerateInstances KSV_DiskDrive" \
        "EnumerateInstances KSV_DiskDrive" "EnumerateInstances KSV_DiskStorageExtent" \
        "EnumerateInstanceNames KSV_VolumeBasedOnDiskExtent" \
        "EnumerateInstances KSV_VolumeBasedOnDiskExtent"; do
        read -r operation class <<<"$op"
        read -r p pp <<<"$(timed_post "$project_port" "$project_credentials" "$operation" "$class")"
        read -r o op <<<"$(timed_post "$pegasus_port" "$admin:$admin_password" "$operation" "$class")"
        bench_line "$operation $class" "$p" "$o"
        bench_line "  first byte" "$pp" "$op"
    done
    bench_line "8 x EnumerateInstances KSV_DiskDrive at once" \
        "$(parallel_seconds "$project_port" "$project_credentials")" \
        "$(parallel_seconds "$pegasus_port" "$admin:$admin_password")"
    # What each server keeps once idle: the project's host gives free pages back after a second
    # without requests, so that a client's next request still finds them.
    sleep 2
    read -r p pp <<<"$(memory "$project_pid")"
    read -r o op <<<"$(memory "$pegasus_pid")"
    bench_line "resident memory once idle after them, MB" "$p" "$o"
    bench_line "peak resident memory, MB" "$pp" "$op"
    if [ "$mode" = "in process" ]; then wire_compare "${project_credentials#*:}"; fi
}

# The end-to-end benchmark of both servers, their rounds taken in turn so that the machine's
# drift falls on both alike, then each case side by side. Rounds beyond the default seven make
# the medians of the short cases steady; the long ones stop at their time budget. Only in
# process: the memory is then the one process's. OpenPegasus builds a whole response before
# sending it, so the 600 MB of volume pairs are not asked of it by many clients at once.
wire_compare() {
    local project_password=$1 cases
    for cases in "--class KSV_DiskDrive --clients 1,8,32" "--class KSV_VolumeBasedOnDiskExtent --clients 1"; do
        # shellcheck disable=SC2086 # the cases are words
        build/benchmarks/cimserver/cimxml_wire_bench --rounds 25 \
            --url "http://127.0.0.1:$project_port" --pid "$project_pid" --label project \
            --user "$admin" --password "$project_password" \
            --against "http://127.0.0.1:$pegasus_port" --against-pid "$pegasus_pid" \
            --against-label OpenPegasus --against-user "$admin" \
            --against-password "$admin_password" $cases
    done
}

# ---- Run --------------------------------------------------------------------------------------

step "registered modules (cimprovider -l -s)"
start_pegasus false "$model"
"$pegasus_bin/cimprovider" -l -s 2>&1 | grep -i 'KSV\|MODULE' || true
# Without PAM, OpenPegasus checks passwords in its own file (cimuser), for system accounts only.
if [ -x "$pegasus_bin/cimuser" ]; then
    while read -r name password; do
        "$pegasus_bin/cimuser" -a -u "$name" -w "$password" >>"$tmp/cimuser.log" 2>&1 || true
    done <<<"$users"
fi
stop_server "$pegasus_pid"

big=""
if $bench; then
    big="$tmp/large.json"
    build/src/ksvapi_simulator/ksvsim-generate --disks 1920 --volumes 4096 --output "$big"
fi

start_project "$model"
for force in false true; do
    mode=$([ "$force" = false ] && echo "in process" || echo "out of process")
    step "OpenPegasus with providers $mode"
    start_pegasus "$force" "$model"
    compare "$mode"
    stop_server "$pegasus_pid"
done
stop_server "$project_pid"

if $bench; then
    for force in false true; do
        mode=$([ "$force" = false ] && echo "in process" || echo "out of process")
        start_project "$big"
        start_pegasus "$force" "$big"
        benchmark "$mode" "$big"
        stop_server "$pegasus_pid"
        stop_server "$project_pid"
    done
fi
