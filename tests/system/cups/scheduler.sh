#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests, apart from any system one:
# its own folder, port and configuration, and two queues whose backend writes
# each job's bytes and title to files in DIR/jobs:
#   quilltest     idle and accepting jobs
#   quillstopped  stopped
# Usage: scheduler.sh start DIR PORT   (prints CUPS_SERVER=localhost:PORT)
#        scheduler.sh stop DIR
set -euo pipefail
action=$1
dir=$(realpath -m "$2")

if [ "$action" = stop ]; then
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    # Gone before its folder may be removed.
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    rm -f "$dir/cupsd.pid"
  fi
  exit 0
fi

port=$3
rm -rf "$dir"
mkdir -p "$dir"/{etc,spool/tmp,cache,state,log,bin/backend,jobs}
chmod 0777 "$dir/jobs"
# The scheduler runs filters and backends from its own folder: the system's
# and the test backend.
for part in /usr/lib/cups/*; do
  [ "$(basename "$part")" = backend ] || ln -s "$part" "$dir/bin/"
done
cat >"$dir/bin/backend/quillfile" <<'BACKEND'
#!/bin/sh
# quillfile:FOLDER - each job's document into FOLDER/job-ID.data, its title
# into FOLDER/job-ID.title, its document format into FOLDER/job-ID.type.
[ $# -eq 0 ] && exit 0
umask 022
folder=${DEVICE_URI#quillfile:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$folder/job-$1.part"
printf '%s' "$3" >"$folder/job-$1.title"
printf '%s' "${CONTENT_TYPE:-}" >"$folder/job-$1.type"
mv "$folder/job-$1.part" "$folder/job-$1.data"
BACKEND
chmod 0700 "$dir/bin/backend/quillfile"

cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $dir/bin
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Sandboxing Relaxed
FileDevice No
CONF
cat >"$dir/etc/cupsd.conf" <<CONF
Listen localhost:$port
LogLevel info
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/etc/printers.conf" <<CONF
<DefaultPrinter quilltest>
Info QUILLVANE test queue
DeviceURI quillfile:$dir/jobs
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
<Printer quillstopped>
Info QUILLVANE stopped queue
DeviceURI quillfile:$dir/jobs
State Stopped
Accepting Yes
Shared No
</Printer>
CONF
chmod 0600 "$dir/etc/printers.conf"

/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
for _ in $(seq 1 100); do
  if CUPS_SERVER=localhost:$port lpstat -r >/dev/null 2>&1; then
    echo "CUPS_SERVER=localhost:$port"
    exit 0
  fi
  sleep 0.1
done
echo "the private CUPS scheduler did not start; see $dir/log" >&2
"$0" stop "$dir"
exit 1
