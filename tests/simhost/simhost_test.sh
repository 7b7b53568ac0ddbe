#!/usr/bin/env bash
# Drives the built simhost against fresh machines in a temporary folder.
# usage: simhost_test.sh PATH/TO/simhost GROUP
# Every command line is started the way the program starts it (`simhost run`:
# the first word found on PATH, the rest of the line as its one argument).
set -u
SIMHOST=$(realpath "$1")
group=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
label=""

fail() {
    echo "FAIL [$label]: $*"
    failures=$((failures + 1))
}

# A fresh machine named $1 (extra arguments go to init); its environment is set.
machine() {
    local name=$1
    shift
    M=$work/$name
    "$SIMHOST" init "$M" "$@" >/dev/null || { echo "init $M failed"; exit 1; }
    eval "$("$SIMHOST" env "$M")"
}

# A machine with one wired connection and one client that is there, with its
# address, as soon as the hosted network starts: the machine of the
# transcripts tests/transcripts/*/*-one-client.txt.
one_client_profile() {
    cat >"$work/one-client.json" <<'EOF'
{"connections": [
  {"name": "Ethernet", "productName": "Intel(R) Ethernet Connection (4) I219-V", "adapterType": "Ethernet 802.3",
   "status": 2, "index": 1, "metric": 25, "address": "192.168.1.34", "interfaceIndex": 7,
   "arp": [{"ip": "192.168.1.1", "mac": "a0-b1-c2-d3-e4-f5", "type": "dynamic"},
           {"ip": "192.168.1.255", "mac": "ff-ff-ff-ff-ff-ff", "type": "static"},
           {"ip": "224.0.0.22", "mac": "01-00-5e-00-00-16", "type": "static"},
           {"ip": "239.255.255.250", "mac": "01-00-5e-7f-ff-fa", "type": "static"}]}],
 "clients": [{"mac": "8c:85:90:12:34:56", "ip": "192.168.137.23", "joinAfterMs": 0, "ipAfterMs": 0}]}
EOF
    echo "$work/one-client.json"
}

# A profile whose clients are there as soon as the hosted network starts.
quick_profile() {
    cat >"$work/quick.json" <<'EOF'
{"clients": [
  {"mac": "8c:85:90:12:34:56", "ip": "192.168.137.23", "joinAfterMs": 0, "ipAfterMs": 0},
  {"mac": "a4:c3:f0:aa:bb:cc", "ip": "192.168.137.88", "joinAfterMs": 0, "ipAfterMs": 0}
]}
EOF
    echo "$work/quick.json"
}

# run LABEL "COMMAND LINE": stdout in $work/out, stderr in $work/err, $status.
run() {
    label=$1
    (cd "${RUN_DIR:-$work}" && "$SIMHOST" run "$M" "$2") >"$work/out" 2>"$work/err" </dev/null
    status=$?
}

# The expected text comes on stdin with LF line ends; the tools end lines with CR LF.
crlf() { sed 's/$/\r/'; }
show_diff() { diff <(cat -A "$1") <(cat -A "$2") | head -20; }
out_is() {
    crlf >"$work/want"
    cmp -s "$work/want" "$work/out" || { fail "stdout differs"; show_diff "$work/want" "$work/out"; }
}
err_is() {
    crlf >"$work/want"
    cmp -s "$work/want" "$work/err" || { fail "stderr differs"; show_diff "$work/want" "$work/err"; }
}
# The tools' transcripts, shared with the parser tests (tests/transcripts/):
# the output must be the file byte for byte.
transcripts=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../transcripts")
out_is_transcript() {
    cmp -s "$transcripts/$1" "$work/out" || { fail "stdout differs from $1"; show_diff "$transcripts/$1" "$work/out"; }
}
err_is_transcript() {
    cmp -s "$transcripts/$1" "$work/err" || { fail "stderr differs from $1"; show_diff "$transcripts/$1" "$work/err"; }
}
out_empty() { [ ! -s "$work/out" ] || { fail "stdout not empty"; cat -A "$work/out" | head -5; }; }
err_empty() { [ ! -s "$work/err" ] || { fail "stderr not empty"; cat -A "$work/err" | head -5; }; }
status_is() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
out_has() { grep -qF -- "$1" "$work/out" || fail "stdout lacks: $1"; }
out_lacks() { ! grep -qF -- "$1" "$work/out" || fail "stdout has: $1"; }
# state KEY...: a value of machine.json, by a Python expression on `m`.
state() { python3 -c "import json,sys; m=json.load(open(sys.argv[1])); print($1)" "$M/machine.json"; }
state_is() {
    local got
    got=$(state "$1")
    [ "$got" == "$2" ] || fail "state $1 is '$got', expected '$2'"
}

allow() { run "$1" 'cmd /c netsh wlan set hostednetwork mode=allow ssid="Cafe" key="secret123"'; }

# ---------------------------------------------------------------- netsh
test_netsh() {
    machine netsh --profile "$(quick_profile)"

    run "show drivers" "cmd /c netsh wlan show drivers"
    status_is 0
    err_empty
    out_is_transcript en-US/netsh-wlan-show-drivers.txt
    "$SIMHOST" set "$M" hostedNetworkSupported false
    run "show drivers, unsupported" "cmd /c netsh wlan show drivers"
    status_is 0
    out_has "    Hosted network supported  : No"
    "$SIMHOST" set "$M" hostedNetworkSupported true

    "$SIMHOST" set "$M" wirelessInterface false
    run "show drivers, no interface" "cmd /c netsh wlan show drivers"
    status_is 1
    out_is_transcript en-US/netsh-no-wireless-interface.txt
    "$SIMHOST" set "$M" wirelessInterface true

    "$SIMHOST" set "$M" serviceRunning false
    for line in "cmd /c netsh wlan show drivers" "cmd /c netsh wlan show hostednetwork" \
        "netsh wlan show hostednetwork setting=security" "cmd /c netsh wlan start hostednetwork"; do
        run "service stopped: $line" "$line"
        status_is 1
        out_is_transcript en-US/netsh-service-not-running.txt
    done
    "$SIMHOST" set "$M" serviceRunning true

    run "never configured" "cmd /c netsh wlan show hostednetwork"
    status_is 0
    out_is_transcript en-US/netsh-wlan-show-hostednetwork-not-configured.txt
    run "start before allow" "cmd /c netsh wlan start hostednetwork"
    status_is 1
    out_is_transcript en-US/netsh-wlan-start-hostednetwork-fails.txt

    for key in short12 "$(printf 'k%.0s' {1..64})"; do
        run "key '$key' refused" "cmd /c netsh wlan set hostednetwork mode=allow ssid=\"Cafe\" key=\"$key\""
        status_is 1
        out_is_transcript en-US/netsh-wlan-set-hostednetwork-refused.txt
        state_is 'm["hostedNetwork"]["mode"]' "Not configured"
    done

    allow "set hostednetwork"
    status_is 0
    err_empty
    out_is_transcript en-US/netsh-wlan-set-hostednetwork-allow.txt
    run "allowed, not started" "cmd /c netsh wlan show hostednetwork"
    out_is_transcript en-US/netsh-wlan-show-hostednetwork-not-started.txt
    run "security" "netsh wlan show hostednetwork setting=security"
    status_is 0
    out_is_transcript en-US/netsh-wlan-show-hostednetwork-security.txt
    run "start" "cmd /c netsh wlan start hostednetwork"
    status_is 0
    out_is_transcript en-US/netsh-wlan-start-hostednetwork.txt
    run "started, two clients" "cmd /c netsh wlan show hostednetwork"
    out_is_transcript en-US/netsh-wlan-show-hostednetwork-started-two-clients.txt
    run "start again while started" "cmd /c netsh wlan start hostednetwork"
    status_is 0
    run "stop" "cmd /c netsh wlan stop hostednetwork"
    status_is 0
    out_is_transcript en-US/netsh-wlan-stop-hostednetwork.txt
    state_is 'm["hostedNetwork"]["status"]' "Not started"

    run "disallow" "cmd /c netsh wlan set hostednetwork mode=disallow"
    status_is 0
    out_is_transcript en-US/netsh-wlan-set-hostednetwork-disallow.txt
    run "disallowed" "cmd /c netsh wlan show hostednetwork"
    out_has '    Mode                   : Disallowed'
    out_has '    Status                 : Not available'
    run "start while disallowed" "cmd /c netsh wlan start hostednetwork"
    status_is 1
    out_has "The group or resource is not in the correct state to perform the requested operation."

    allow "allow again"
    run "start, again" "cmd /c netsh wlan start hostednetwork"
    run "disallow stops a running network" "cmd /c netsh wlan set hostednetwork mode=disallow"
    state_is 'm["hostedNetwork"]["status"]' "Not started"

    allow "allow, unsupported driver"
    "$SIMHOST" set "$M" hostedNetworkSupported false
    run "start, unsupported driver" "cmd /c netsh wlan start hostednetwork"
    status_is 1
    out_has "The hosted network couldn't be started."
    "$SIMHOST" set "$M" hostedNetworkSupported true

    "$SIMHOST" set "$M" elevated false
    run "set without elevation" 'cmd /c netsh wlan set hostednetwork mode=allow ssid="X" key="secret123"'
    status_is 1
    out_is_transcript en-US/netsh-not-elevated.txt
    "$SIMHOST" set "$M" elevated true

    run "unknown command" "netsh wlan show everything"
    status_is 1
    out_is <<'EOF'
The following command was not found: wlan show everything.
EOF
}

# A key and a name holding cmd's special characters reach the hosted network as typed.
test_quoting() {
    machine quoting
    local key='a&b|c(d)e<f>g^h'
    local ssid='Cafe & (Bar) | x'
    run "special characters" "cmd /c netsh wlan set hostednetwork mode=allow ssid=\"$ssid\" key=\"$key\""
    status_is 0
    err_empty
    state_is 'm["hostedNetwork"]["key"]' "$key"
    state_is 'm["hostedNetwork"]["ssid"]' "$ssid"
    run "security shows the key" "netsh wlan show hostednetwork setting=security"
    out_has "    User security key      : $key"
    "$SIMHOST" journal "$M" | cut -f4 | grep -qxF "netsh wlan set hostednetwork mode=allow ssid=\"$ssid\" key=\"$key\"" ||
        fail "netsh did not receive its line untouched"

    # Without the quotes cmd takes & and | for itself: the key is cut and the
    # rest runs as a command of its own.
    run "unquoted" "cmd /c netsh wlan set hostednetwork mode=allow ssid=Plain key=abcdefgh&nosuchword"
    state_is 'm["hostedNetwork"]["key"]' "abcdefgh"
    grep -qF "'nosuchword' is not recognized" "$work/err" || fail "the text after & ran as a command"

    # cmd expands %NAME% before anything else, also inside quotes.
    export WAVENEST_TEST_VAR=expanded
    run "percent" 'cmd /c netsh wlan set hostednetwork mode=allow ssid="P" key="x%WAVENEST_TEST_VAR%y%UNDEFINED_NAME%z"'
    state_is 'm["hostedNetwork"]["key"]' "xexpandedy%UNDEFINED_NAME%z"
    unset WAVENEST_TEST_VAR
}

# ---------------------------------------------------------------- net
test_net() {
    machine net
    run "start while running" "cmd /c net start wlansvc"
    status_is 2
    out_empty
    err_is_transcript en-US/net-start-wlansvc-already-started.txt
    allow "allow"
    run "start hosted" "cmd /c netsh wlan start hostednetwork"
    run "stop" "cmd /c net stop wlansvc"
    status_is 0
    err_empty
    out_is_transcript en-US/net-stop-wlansvc.txt
    state_is 'm["switches"]["serviceRunning"]' "False"
    state_is 'm["hostedNetwork"]["status"]' "Not started"
    run "stop while stopped" "cmd /c net stop wlansvc"
    status_is 2
    err_is_transcript en-US/net-stop-wlansvc-not-started.txt
    run "start" "cmd /c net start wlansvc"
    status_is 0
    err_empty
    out_is_transcript en-US/net-start-wlansvc.txt
    run "drivers after start" "cmd /c netsh wlan show drivers"
    status_is 0
    run "unknown service" "net start nosuchsvc"
    status_is 2
    err_is <<'EOF'
The service name is invalid.

More help is available by typing NET HELPMSG 2185.

EOF
    "$SIMHOST" set "$M" elevated false
    run "not elevated" "net stop wlansvc"
    status_is 2
    err_is_transcript en-US/net-not-elevated.txt
}

# ---------------------------------------------------------------- arp and findstr
test_arp() {
    machine arp --profile "$(quick_profile)"
    run "arp, no hosted network" "arp -a"
    status_is 0
    out_is_transcript en-US/arp-a-no-hosted-network.txt
    allow "allow"
    run "start" "cmd /c netsh wlan start hostednetwork"
    "$SIMHOST" client "$M" add 02-00-00-00-00-01   # associated, no address yet
    run "hosted block" "arp -a"
    out_has "Interface: 192.168.137.1 --- 0x1b"
    out_has "  192.168.137.23        8c-85-90-12-34-56     dynamic"
    out_has "  192.168.137.255       ff-ff-ff-ff-ff-ff     static"
    out_lacks "02-00-00-00-00-01"
    run "a client without an address is associated" "cmd /c netsh wlan show hostednetwork"
    out_has "        02:00:00:00:00:01        Authenticated"
    out_has "    Number of clients      : 3"

    run "the ARP pipeline" "cmd /c arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type"
    status_is 0
    err_empty
    out_is_transcript en-US/arp-a-filtered-two-clients.txt
    # Each stage gets its text as typed: the blanks before the bar stay.
    for stage in "arp -a " "findstr /V 255 " "findstr /V Interface " "findstr /V Type"; do
        "$SIMHOST" journal "$M" | cut -f4 | grep -qxF "$stage" || fail "stage '$stage' not journaled as received"
    done

    "$SIMHOST" client "$M" remove 8c:85:90:12:34:56
    run "a client leaves" "arp -a"
    out_lacks "8c-85-90-12-34-56"
    run "stop" "cmd /c netsh wlan stop hostednetwork"
    run "no hosted block after stop" "arp -a"
    out_lacks "192.168.137"

    cat >"$work/offline.json" <<'EOF'
{"connections": [{"name": "Ethernet", "productName": "NIC", "status": 7, "index": 1, "metric": -1, "address": "", "interfaceIndex": 7, "arp": []}]}
EOF
    machine offline --profile "$work/offline.json"
    run "no entries" "arp -a"
    status_is 1
    out_is_transcript en-US/arp-a-no-entries.txt

    machine one-client --profile "$(one_client_profile)"
    allow "allow, one client"
    run "start, one client" "cmd /c netsh wlan start hostednetwork"
    run "one client" "arp -a"
    status_is 0
    out_is_transcript en-US/arp-a-one-client.txt
    run "the ARP pipeline, one client" "cmd /c arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type"
    status_is 0
    out_is_transcript en-US/arp-a-filtered-one-client.txt
}

# The French and Polish texts the parser tests read are the simulated tools' own.
test_language() {
    machine language --profile "$(one_client_profile)"
    allow "allow"
    run "start" "cmd /c netsh wlan start hostednetwork"
    local lang
    for lang in fr-FR pl-PL; do
        "$SIMHOST" set "$M" displayLanguage "$lang"
        run "$lang drivers" "cmd /c netsh wlan show drivers"
        status_is 0
        out_is_transcript "$lang/netsh-wlan-show-drivers.txt"
        run "$lang started, one client" "cmd /c netsh wlan show hostednetwork"
        status_is 0
        out_is_transcript "$lang/netsh-wlan-show-hostednetwork-started-one-client.txt"
    done
    run "pl-PL ARP pipeline" "cmd /c arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type"
    status_is 0
    out_is_transcript pl-PL/arp-a-filtered-one-client.txt
    "$SIMHOST" set "$M" displayLanguage fr-FR
    run "fr-FR security" "netsh wlan show hostednetwork setting=security"
    status_is 0
    out_is_transcript fr-FR/netsh-wlan-show-hostednetwork-security.txt
    "$SIMHOST" set "$M" serviceRunning false
    run "fr-FR service stopped" "cmd /c netsh wlan show drivers"
    status_is 1
    out_is_transcript fr-FR/netsh-service-not-running.txt
}

# Clients of the default profile come a few seconds after the start.
test_clients() {
    machine clients
    allow "allow"
    run "start" "cmd /c netsh wlan start hostednetwork"
    run "right after the start" "cmd /c netsh wlan show hostednetwork"
    out_has "    Number of clients      : 0"
    sleep 7
    run "seven seconds later" "cmd /c netsh wlan show hostednetwork"
    out_has "    Number of clients      : 2"
    out_has "        8c:85:90:12:34:56        Authenticated"
    out_has "        a4:c3:f0:aa:bb:cc        Authenticated"
    run "with addresses" "arp -a"
    out_has "  192.168.137.23        8c-85-90-12-34-56     dynamic"
    out_has "  192.168.137.88        a4-c3-f0-aa-bb-cc     dynamic"
}

test_findstr() {
    machine findstr
    printf 'alpha 255\r\nBeta\r\ngamma\r\nlast without end' >"$work/input.txt"
    label="findstr /V"
    (cd "$work" && cmd '/c findstr /V 255 < input.txt') >"$work/out" 2>"$work/err"
    status=$?
    status_is 0
    out_is <<'EOF'
Beta
gamma
last without end
EOF
    label="case-sensitive"
    (cd "$work" && cmd '/c findstr /V beta < input.txt') >"$work/out"
    grep -q Beta "$work/out" || fail "/V beta removed Beta"
    label="/I"
    (cd "$work" && cmd '/c findstr /I /V beta < input.txt') >"$work/out"
    ! grep -q Beta "$work/out" || fail "/I /V beta kept Beta"
    label="nothing printed"
    printf '255\r\n1255\r\n' | findstr /V 255 >"$work/out"
    status=$?
    status_is 1
    out_empty
    label="several words match any of them"
    # One argument is the command line as Windows hands it over, so the
    # quotes are part of it.
    printf 'one\r\ntwo\r\nthree\r\n' | findstr '"one three"' >"$work/out"
    out_is <<'EOF'
one
three
EOF
    label="/C: is one string"
    printf 'one three\r\none\r\n' | findstr '"/C:one three"' >"$work/out"
    out_is <<'EOF'
one three
EOF
    label="no search text"
    findstr /V </dev/null >"$work/out" 2>"$work/err"
    status=$?
    status_is 2
    err_is <<'EOF'
FINDSTR: Bad command line
EOF
}

# ---------------------------------------------------------------- cmd
test_cmd() {
    machine cmd
    run "quotes make specials plain" 'cmd /c echo "a&b|c<d>e(f)" & echo x^&y'
    status_is 0
    out_is <<'EOF'
"a&b|c<d>e(f)" 
x&y
EOF
    run "&& and ||" 'cmd /c findstr /V x nosuchfile && echo no || echo yes'
    out_is <<'EOF'
yes
EOF
    run "exit status of the last stage" 'cmd /c echo 255 | findstr /V 255'
    status_is 1
    run "exit status of the last command" 'cmd /c netsh wlan start hostednetwork & echo done'
    status_is 0
    run "exit N" 'cmd /c exit 7'
    status_is 7
    run "unknown program" 'cmd /c nosuchprogram a b'
    status_is 255
    grep -qP '\t9009\tcmd /c nosuchprogram a b$' <("$SIMHOST" journal "$M") || fail "the journal lacks status 9009"
    err_is <<'EOF'
'nosuchprogram' is not recognized as an internal or external command,
operable program or batch file.
EOF
    run "redirection" "cmd /c netsh wlan show drivers >$work/drivers.txt"
    status_is 0
    out_empty
    grep -q "Hosted network supported  : Yes" "$work/drivers.txt" || fail "> did not fill the file"
    run "append and 2>&1" "cmd /c net start wlansvc >>$work/drivers.txt 2>&1"
    status_is 2
    grep -q "has already been started" "$work/drivers.txt" || fail "2>&1 did not follow >>"
    grep -q "Hosted network supported" "$work/drivers.txt" || fail ">> replaced the file"
    run "2>nul" "cmd /c net start wlansvc 2>nul"
    err_empty
    run "outer quotes removed" 'cmd /c "netsh wlan show hostednetwork setting=security"'
    status_is 0
    out_has "Hosted network security settings"
    run "syntax error" 'cmd /c | findstr x'
    status_is 255
    err_is <<'EOF'
| was unexpected at this time.
EOF

    cat >"$work/script.bat" <<'EOF'
@echo off
rem a comment that prints nothing
echo first=%1 second=%~2 all=%*
:: another comment
goto skip
echo skipped
:skip
netsh wlan show drivers | findstr /C:"Hosted network supported"
exit /b 3
echo not reached
EOF
    sed -i 's/$/\r/' "$work/script.bat"
    run "batch file" "cmd /c $work/script.bat one \"two words\" three"
    status_is 3
    out_is <<'EOF'
first=one second=two words all=one "two words" three
    Hosted network supported  : Yes
EOF
    printf 'echo hello\r\n' >"$work/echoon.bat"
    RUN_DIR=$work run "echo on shows the commands" "cmd /c echoon.bat"
    out_is <<EOF

$work>echo hello
hello
EOF
    run "a batch file's errorlevel" "cmd /c $work/echoon.bat >nul & exit 5"
    status_is 5
    run "echo state" 'cmd /c echo'
    out_is <<'EOF'
ECHO is on.
EOF
    run "echo." 'cmd /c echo.'
    out_is <<'EOF'

EOF
    # set "NAME=" removes the variable, as set NAME= does.
    run 'set "NAME="' 'cmd /c set "WAVENEST_X=one" & set "WAVENEST_X=" & set WAVENEST_X'
    status_is 1
    err_is <<'EOF'
Environment variable WAVENEST_X not defined
EOF
    run 'set "=x"' 'cmd /c set "=x"'
    status_is 1

    # %NAME:a=b% and %NAME:~n,m% work over the raw line, and %CMDCMDLINE% is
    # the interpreter's own command line: a caret does not stop them.
    export WAVENEST_V=Hello
    run "substitution" 'cmd /c echo %WAVENEST_V:l=L% %WAVENEST_V:*e=J% %WAVENEST_V:~1,3% %WAVENEST_V:~-2%'
    out_is <<'EOF'
HeLLo Jllo ell lo
EOF
    run "the command line itself" 'cmd /c echo ^%CMDCMDLINE:#=^%'
    out_is <<'EOF'
cmd /c echo %CMDCMDLINE:=%
EOF

    # Delayed expansion: off unless /v:on or the registry's DelayedExpansion;
    # /v:off wins over the registry.
    run "no delayed expansion" 'cmd /c echo !WAVENEST_V!'
    out_is <<'EOF'
!WAVENEST_V!
EOF
    run "/v:on" 'cmd /v:on /c echo !WAVENEST_V! "!WAVENEST_V!"'
    out_is <<'EOF'
Hello "Hello"
EOF
    cat >"$work/processor.reg" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Microsoft\Command Processor]
"DelayedExpansion"=dword:00000001
"AutoRun"="echo autorun ran"
EOF
    run "set the processor's values" "reg import $work/processor.reg"
    status_is 0
    run "registry DelayedExpansion and AutoRun" 'cmd /c echo !WAVENEST_V!'
    out_is <<'EOF'
autorun ran
Hello
EOF
    run "/d /v:off" 'cmd /d /v:off /c echo !WAVENEST_V!'
    out_is <<'EOF'
!WAVENEST_V!
EOF
    printf 'Windows Registry Editor Version 5.00\n\n[-HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Command Processor]\n' \
        >"$work/processor.reg"
    run "remove the processor's values" "reg import $work/processor.reg"
    unset WAVENEST_V

    label="several words from a POSIX shell"
    cmd /c echo a "b c" >"$work/out"
    out_is <<'EOF'
a "b c"
EOF
}

# ---------------------------------------------------------------- reg
test_reg() {
    machine reg
    local guid='{8E2D4C6A-1B3F-4A5E-9C7D-0F1E2D3C4B5A}'
    local key="HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\$guid"
    local backup="$work/backup-tcpip-$guid.txt"
    run "export" "cmd /c reg export $key $backup"
    status_is 0
    err_empty
    out_is <<'EOF'
The operation completed successfully.
EOF
    head -c 2 "$backup" | cmp -s - <(printf '\xff\xfe') || fail "the export is not UTF-16LE with a byte-order mark"
    iconv -f UTF-16LE -t UTF-8 "$backup" | tr -d '\r' >"$work/backup.utf8"
    grep -q "Windows Registry Editor Version 5.00" "$work/backup.utf8" || fail "no .reg header"
    grep -qF "[$key]" "$work/backup.utf8" || fail "the key is not in the export"
    grep -qF '"EnableDHCP"=dword:00000001' "$work/backup.utf8" || fail "the values are not in the export"

    # Change the key, import the backup, export again: the key is as before.
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"EnableDHCP"=dword:00000000\r\n"IPAddress"=hex(7):31,00,00,00,00,00\r\n' \
        "$key" >"$work/change.reg"
    run "import a change" "cmd /c reg import $work/change.reg"
    status_is 0
    out_empty
    err_is <<'EOF'
The operation completed successfully.
EOF
    run "export the change" "reg export $key $work/changed.reg"
    iconv -f UTF-16LE -t UTF-8 "$work/changed.reg" | grep -qF '"EnableDHCP"=dword:00000000' || fail "the import changed nothing"
    run "query" "reg query $key /v IPAddress"
    status_is 0
    out_is <<EOF

$key
    IPAddress    REG_MULTI_SZ    1

EOF
    run "query a missing value" "reg query $key /v NoSuchValue"
    status_is 1
    err_is <<'EOF'
ERROR: The system was unable to find the specified registry key or value.
EOF
    run "import the backup" "cmd /c reg import $backup"
    status_is 0
    run "export after the round trip" "reg export $key $work/again.reg"
    iconv -f UTF-16LE -t UTF-8 "$work/again.reg" | grep -qF '"EnableDHCP"=dword:00000001' || fail "the backup did not restore the value"

    # reg import adds and changes; a value the backup does not hold stays.
    iconv -f UTF-16LE -t UTF-8 "$work/again.reg" | grep -qF '"IPAddress"' || fail "import removed a value it does not name"

    # An existing file is only replaced with /y.
    printf 'keep me' >"$work/existing.txt"
    run "export over a file" "cmd /c reg export $key $work/existing.txt"
    status_is 1
    [ "$(cat "$work/existing.txt")" == "keep me" ] || fail "the existing file was changed"
    printf 'File %s already exists. Overwrite (Yes/No)?' "$work/existing.txt" | cmp -s - "$work/out" || fail "no question asked"
    run "export /y over a file" "cmd /c reg export $key $work/existing.txt /y"
    status_is 0
    head -c 2 "$work/existing.txt" | cmp -s - <(printf '\xff\xfe') || fail "/y did not replace the file"
    label="export over a file, answered yes"
    printf 'keep me' >"$work/existing.txt"
    echo y | reg export "$key" "$work/existing.txt" >/dev/null
    head -c 2 "$work/existing.txt" | cmp -s - <(printf '\xff\xfe') || fail "yes did not replace the file"

    run "missing key" "reg export HKLM\\SOFTWARE\\NoSuchKey $work/x.reg"
    status_is 1
    err_is <<'EOF'
ERROR: The system was unable to find the specified registry key or value.
EOF
    [ ! -e "$work/x.reg" ] || fail "a failed export left a file"
    run "bad root" "reg export NOPE\\x $work/x.reg"
    status_is 1
    run "missing file" "reg import $work/nosuch.reg"
    status_is 1
    err_is <<'EOF'
ERROR: Error opening the file. There may be a disk or file system error.
EOF
    printf 'not a registry file\r\n' >"$work/bad.reg"
    run "bad file" "reg import $work/bad.reg"
    status_is 1
    err_is <<'EOF'
ERROR: Error accessing the registry.
EOF
    run "syntax" "reg export onlyonearg"
    status_is 1
    err_has_usage=$(grep -c 'REG EXPORT /?' "$work/err")
    [ "$err_has_usage" -eq 1 ] || fail "no usage hint"
}

# Two processes writing the registry at once leave a store that holds both.
test_concurrency() {
    machine concurrency
    local i
    for side in a b; do
        (
            for i in $(seq 1 25); do
                printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Race\\%s%s]\r\n"N"="%s"\r\n' \
                    "$side" "$i" "$i" >"$work/race-$side.reg"
                reg import "$work/race-$side.reg" 2>/dev/null || echo "import $side $i failed"
            done
        ) >"$work/race-$side.log" &
    done
    (for i in $(seq 1 25); do "$SIMHOST" client "$M" add "02:00:00:00:00:$(printf '%02x' "$i")"; done) &
    (for i in $(seq 1 25); do "$SIMHOST" client "$M" add "02:00:00:00:01:$(printf '%02x' "$i")"; done) &
    wait
    label="parallel writers"
    [ ! -s "$work/race-a.log" ] && [ ! -s "$work/race-b.log" ] || fail "an import failed: $(cat "$work"/race-*.log)"
    reg export 'HKLM\SOFTWARE\Race' "$work/race.reg" >/dev/null || fail "the store cannot be read"
    local keys
    keys=$(iconv -f UTF-16LE -t UTF-8 "$work/race.reg" | grep -c '^\[HKEY_LOCAL_MACHINE\\SOFTWARE\\Race\\')
    [ "$keys" -eq 50 ] || fail "$keys of 50 keys in the store"
    state_is 'len(m["clients"])' 52
}

# ---------------------------------------------------------------- script host
test_scripts() {
    machine scripts
    local data=$M/AppData/Wavenest
    mkdir -p "$data"
    echo "' connection list" >"$data/lconn.vbs"
    echo "' sharing" >"$data/ics.vbs"
    RUN_DIR=$data run "lconn.vbs under wscript" "wscript $data/lconn.vbs"
    status_is 0
    out_empty
    printf '[INTCON]-%%>Ethernet-%%>Intel(R) Ethernet Connection (4) I219-V-%%>2-%%>1-%%>25-%%>\r\n[INTCON]-%%>Wi-Fi-%%>Intel(R) Dual Band Wireless-AC 8265-%%>2-%%>2-%%>35-%%>\r\n[NETCON]-%%>Ethernet 2-%%>Realtek USB GbE Family Controller-%%>7-%%>3-%%>-1-%%>\r\n' >"$work/conn.want"
    cmp -s "$work/conn.want" "$data/conn.txt" || { fail "conn.txt differs"; show_diff "$work/conn.want" "$data/conn.txt"; }

    # In the machine's ANSI code page: Central European spells the Polish
    # name; Western European has no byte for two of its letters.
    python3 - "$M/machine.json" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
m["connections"][0]["name"] = "Połączenie lokalne"
json.dump(m, open(sys.argv[1], "w"))
PY
    "$SIMHOST" set "$M" ansiCodePage 866 2>/dev/null && fail "a code page the machine lacks was accepted"
    local codePage
    for codePage in 1250 1252; do
        "$SIMHOST" set "$M" ansiCodePage $codePage || fail "ansiCodePage $codePage refused"
        RUN_DIR=$data run "lconn.vbs in code page $codePage" "wscript $data/lconn.vbs"
        head -c 32 "$data/conn.txt" >"$work/conn.head"
        if [ $codePage = 1250 ]; then printf '[INTCON]-%%>Po\xb3\xb9czenie lokalne-%%>' >"$work/conn.want"
        else printf '[INTCON]-%%>Po??czenie lokalne-%%>' >"$work/conn.want"; fi
        cmp -s "$work/conn.want" "$work/conn.head" || fail "conn.txt in $codePage: $(od -c "$work/conn.head")"
    done
    python3 - "$M/machine.json" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
m["connections"][0]["name"] = "Ethernet"
json.dump(m, open(sys.argv[1], "w"))
PY

    RUN_DIR=$data run "lconn.vbs under cscript" "cscript lconn.vbs"
    out_is <<'EOF'
Microsoft (R) Windows Script Host Version 5.812
Copyright (C) Microsoft Corporation. All rights reserved.

EOF
    local ics="cmd /c cscript $data/ics.vbs"
    run "ics.vbs without arguments" "$ics >$data/ics_out"
    out_empty
    cp "$data/ics_out" "$work/out"
    out_is <<'EOF'
Microsoft (R) Windows Script Host Version 5.812
Copyright (C) Microsoft Corporation. All rights reserved.

Error_001x1: Invalid usage of Internet Connection Sharing Service(ICS).
EOF
    run "ics.vbs, no such connections" "$ics \"Nowhere\" \"Nothing\" true"
    out_has "Erorr_001x3: Internet Connection Sharing could not be applied."
    out_lacks "Shared_successfully."

    run "ics.vbs before the hosted adapter exists" "$ics \"Ethernet\" \"Local Area Connection* 12\" false"
    out_has "Shared_successfully. Enable:false"   # the public side was found

    allow "allow"
    run "ics.vbs enables" "$ics \"Ethernet\" \"Local Area Connection* 12\" true"
    status_is 0
    out_is <<'EOF'
Microsoft (R) Windows Script Host Version 5.812
Copyright (C) Microsoft Corporation. All rights reserved.

Shared_successfully. Enable:true
EOF
    state_is 'sorted((s["connection"], s["role"]) for s in m["sharing"])' \
        "[('Ethernet', 'public'), ('Local Area Connection* 12', 'private')]"
    run "ics.vbs, a second public connection" "$ics \"Wi-Fi\" \"Local Area Connection* 12\" true"
    status_is 1
    out_lacks "Shared_successfully."
    grep -qF "ics.vbs(" "$work/err" || fail "no script error"
    run "ics.vbs under wscript" "wscript $data/ics.vbs \"Ethernet\" \"Local Area Connection* 12\" false"
    status_is 0
    out_empty
    state_is 'm["sharing"]' "[]"
    run "ics.vbs, //nologo" "cscript //nologo $data/ics.vbs \"Wi-Fi\" \"Local Area Connection* 12\" true"
    out_is <<'EOF'
Shared_successfully. Enable:true
EOF
    "$SIMHOST" set "$M" sharingInstalled false
    run "ics.vbs, no sharing service" "$ics \"Ethernet\" \"Local Area Connection* 12\" true"
    out_has "Error_001x2: Connection Sharing is not available on this platform."
    out_lacks "Shared_successfully."

    run "missing script" "cscript //nologo $data/nosuch.vbs"
    status_is 1
    err_is <<EOF
Input Error: Can not find script file "$data/nosuch.vbs".
EOF
    echo "' other" >"$data/other.vbs"
    run "other script" "cscript //nologo $data/other.vbs"
    status_is 1
    grep -q "runs only lconn.vbs and ics.vbs" "$work/err" || fail "no clear error for another script"
    echo x >"$data/notes.txt"
    run "not a script" "cscript //nologo $data/notes.txt"
    status_is 1
    err_is <<'EOF'
Input Error: There is no script engine for file extension ".txt".
EOF
}

# ---------------------------------------------------------------- simhost itself
test_admin() {
    machine admin
    printf 'The hosted network couldn'"'"'t be started.\r\nThe group or resource is not in the correct state to perform the requested operation.\r\n\r\n' >"$work/fail.txt"
    "$SIMHOST" answer "$M" "netsh wlan start" --exit 1 --stdout "$work/fail.txt" --times 1
    allow "allow"
    run "canned failure" "cmd /c netsh wlan start hostednetwork"
    status_is 1
    out_has "not in the correct state"
    run "the answer was used up" "cmd /c netsh wlan start hostednetwork"
    status_is 0
    out_has "The hosted network started."

    printf 'a warning\r\n' >"$work/warn.txt"
    "$SIMHOST" answer "$M" "cmd /c netsh wlan show hostednetwork" --exit 0 --stderr "$work/warn.txt"
    run "stderr with exit status 0" "cmd /c netsh wlan show hostednetwork"
    status_is 0
    err_is <<'EOF'
a warning
EOF
    out_empty
    run "still answering" "cmd /c netsh wlan show hostednetwork"
    err_is <<'EOF'
a warning
EOF
    "$SIMHOST" answer "$M" --clear
    "$SIMHOST" answer "$M" "arp" --delay 300 --times 1
    run "a slow tool answers as usual" "arp -a"
    status_is 0
    out_has "Interface: 192.168.1.34 --- 0x7"
    state_is 'm["answers"]' "[]"

    label="journal"
    "$SIMHOST" journal "$M" >"$work/journal.txt"
    grep -qP '^\d+\t\d+\t1\tnetsh wlan start hostednetwork$' "$work/journal.txt" || fail "no failed start in the journal"
    grep -qP '^\d+\t\d+\t0\tcmd /c netsh wlan set hostednetwork mode=allow ssid="Cafe" key="secret123"$' "$work/journal.txt" ||
        fail "no create command in the journal"
    awk -F'\t' '$2 < $1 { bad = 1 } END { exit bad }' "$work/journal.txt" || fail "an end before its start"
    awk -F'\t' 'NR > 1 && $1 < last { bad = 1 } { last = $1 } END { exit bad }' "$work/journal.txt" || fail "not in start order"
    grep -qP '^\d+\t\d+\t0\tarp -a$' "$work/journal.txt" || fail "no arp in the journal"
    local slow
    slow=$(awk -F'\t' '$4 == "arp -a" { print $2 - $1 }' "$work/journal.txt")
    [ "$slow" -ge 300 ] || fail "the delay did not happen ($slow ms)"

    label="set"
    "$SIMHOST" set "$M" windowsMajor 6 || fail "windowsMajor"
    state_is 'm["switches"]["windowsMajor"]' 6
    "$SIMHOST" set "$M" nosuch true 2>/dev/null && fail "an unknown switch was accepted"
    "$SIMHOST" set "$M" elevated maybe 2>/dev/null && fail "a bad value was accepted"
    "$SIMHOST" client "$M" add not-a-mac 2>/dev/null && fail "a bad MAC was accepted"
    "$SIMHOST" client "$M" remove 02:00:00:00:00:99 2>/dev/null && fail "removing a missing client succeeded"

    label="show"
    "$SIMHOST" show "$M" | python3 -c 'import json,sys; m=json.load(sys.stdin); assert m["now"]["hostedNetworkStatus"]=="Started"; assert m["hostedNetwork"]["ssid"]=="Cafe"' ||
        fail "show does not give the state"

    label="env"
    "$SIMHOST" env "$M" | grep -qF "export PATH='$M/bin':\"\$PATH\"; export WAVENEST_HOST='$M'; export AppData='$M/AppData'" ||
        fail "env prints $("$SIMHOST" env "$M")"

    label="init keeps an existing machine"
    "$SIMHOST" init "$M" >/dev/null
    state_is 'm["hostedNetwork"]["ssid"]' "Cafe"
    "$SIMHOST" init "$M" --force >/dev/null
    state_is 'm["hostedNetwork"]["mode"]' "Not configured"

    label="bad profile"
    echo '{ not json' >"$work/bad.json"
    "$SIMHOST" init "$work/badmachine" --profile "$work/bad.json" 2>/dev/null && fail "a bad profile was accepted"
    [ ! -e "$work/badmachine/machine.json" ] || fail "a bad profile left a machine"

    label="damaged machine"
    echo '{ damaged' >"$M/machine.json"
    netsh wlan show drivers >/dev/null 2>"$work/err"
    status=$?
    status_is 1
    grep -q "damaged" "$work/err" || fail "no word about the damage"
    [ "$(cat "$M/machine.json")" == "{ damaged" ] || fail "the damaged file was overwritten"

    # A machine.json that parses but holds a wrong type is damaged too: every
    # tool reports it instead of aborting.
    machine typed
    python3 - "$M/machine.json" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
m["hostedNetwork"] = 7
m["answers"] = [{"prefix": "net ", "exit": "one"}]
json.dump(m, open(sys.argv[1], "w"))
PY
    for line in "netsh wlan set hostednetwork mode=allow ssid=A key=secret123" "net start wlansvc"; do
        run "wrong type: $line" "$line"
        status_is 1
        grep -q "damaged" "$work/err" || fail "no word about the damage: $(cat "$work/err")"
    done
    # Reading past what it cannot use, netsh answers as for a hosted network never configured.
    run "wrong type: show" "netsh wlan show hostednetwork"
    status_is 0
    out_has "    Mode                   : Not configured"

    label="no machine"
    (unset WAVENEST_HOST; netsh wlan show drivers >/dev/null 2>&1) && fail "a tool ran without a machine"
}

# The Mobile hotspot through the admin commands: a machine where it runs
# (as the program leaves it), clients that join with their names, the
# capability switch and the scripted next start.
test_tethering() {
    cat >"$work/tethering.json" <<'EOF'
{"switches": {"hostedNetworkSupported": false},
 "mobileHotspot": {"state": "on", "startedAtMs": 1, "connection": "Ethernet"},
 "clients": [{"mac": "8c:85:90:12:34:56", "ip": "192.168.137.23", "name": "Pixel-7", "joinAfterMs": 0, "ipAfterMs": 0}]}
EOF
    machine tethering --profile "$work/tethering.json"
    # hotspot EXPRESSION: a Python expression on `h`, what show reports of the Mobile hotspot now.
    hotspot() {
        "$SIMHOST" show "$M" | python3 -c 'import json,sys; h=json.load(sys.stdin)["now"]["mobileHotspot"]; print('"$1"')'
    }
    label="clients join with their names"
    "$SIMHOST" client "$M" add 02-AA-BB-CC-DD-EE 192.168.137.50 "Galaxy S21" || fail "address and name"
    "$SIMHOST" client "$M" add 02:aa:bb:cc:dd:ef --name DESKTOP-4QK2 || fail "a name without an address"
    "$SIMHOST" client "$M" add 02:aa:bb:cc:dd:f0 192.168.137.52 || fail "the address alone"
    "$SIMHOST" client "$M" add 02:aa:bb:cc:dd:f1 1.2.3.4 x y 2>/dev/null && fail "three words were accepted"
    "$SIMHOST" client "$M" add 02:aa:bb:cc:dd:f1 --name 2>/dev/null && fail "--name without a name was accepted"
    [ "$(hotspot '[h["state"], h["connection"], h["clientCount"]]')" == "['On', 'Ethernet', 4]" ] ||
        fail "show gives $(hotspot h)"
    [ "$(hotspot '[(c["mac"], c["ip"], c["name"]) for c in h["clients"]]')" == \
      "[('8c:85:90:12:34:56', '192.168.137.23', 'Pixel-7'), ('02:aa:bb:cc:dd:ee', '192.168.137.50', 'Galaxy S21'), ('02:aa:bb:cc:dd:ef', '', 'DESKTOP-4QK2'), ('02:aa:bb:cc:dd:f0', '192.168.137.52', '')]" ] ||
        fail "show lists $(hotspot 'h["clients"]')"
    "$SIMHOST" show "$M" | python3 -c 'import json,sys; m=json.load(sys.stdin); assert m["mobileHotspot"]["passphrase"]=="4r9#T2qm"' ||
        fail "show does not give the passphrase as it gives the hosted network's key"

    label="the capability switch"
    "$SIMHOST" set "$M" mobileHotspot sometimes 2>/dev/null && fail "an unknown capability was accepted"
    state_is 'm["switches"]["mobileHotspot"]' "enabled"
    "$SIMHOST" set "$M" mobileHotspot DisabledByGroupPolicy || fail "disabledByGroupPolicy"
    state_is 'm["switches"]["mobileHotspot"]' "disabledByGroupPolicy"
    state_is 'm["mobileHotspot"]["state"]' "off"
    [ "$(hotspot '[h["capability"], h["state"], h["clients"]]')" == "['disabledByGroupPolicy', 'Off', []]" ] ||
        fail "disabled, show gives $(hotspot h)"
    "$SIMHOST" set "$M" mobileHotspot enabled || fail "enabled"
    python3 - "$M/machine.json" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
m["mobileHotspot"]["state"] = "on"
json.dump(m, open(sys.argv[1], "w"))
PY
    "$SIMHOST" set "$M" wirelessInterface false
    state_is 'm["mobileHotspot"]["state"]' "off"
    [ "$(hotspot 'h["capability"]')" == "disabledByHardwareLimitation" ] || fail "no adapter, show gives $(hotspot h)"

    label="the next start"
    "$SIMHOST" set "$M" mobileHotspotNextStart wiFiDeviceOff "Turn on Wi-Fi" || fail "a name and a message"
    state_is '[m["switches"]["mobileHotspotNextStart"], m["switches"]["mobileHotspotNextStartMessage"]]' \
        "[3, 'Turn on Wi-Fi']"
    "$SIMHOST" set "$M" mobileHotspotNextStart 6 || fail "a number"
    state_is '[m["switches"]["mobileHotspotNextStart"], "mobileHotspotNextStartMessage" in m["switches"]]' "[6, False]"
    "$SIMHOST" set "$M" mobileHotspotNextStart bad 2>/dev/null && fail "an unknown status was accepted"
    "$SIMHOST" set "$M" mobileHotspotNextStart success || fail "success"
    state_is '"mobileHotspotNextStart" in m["switches"]' "False"
}

"test_$group"
if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s) in $group"
    exit 1
fi
echo "ok: $group"
