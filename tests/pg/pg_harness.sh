#!/usr/bin/env bash
# A throw-away PostgreSQL server for tests and benchmarks.
#
#   pg_harness.sh run [--scale small|large] [--seed N] [--empty] -- COMMAND [ARGS...]
#       initdb in a new temporary folder, start the server as a child process listening only
#       on a Unix socket inside that folder, load the demo ERP (talus_erp_gen --pg), run
#       COMMAND with the connection in the environment, stop the server and remove the
#       folder. Exits with COMMAND's status.
#   pg_harness.sh stop | start
#       From inside COMMAND (TALUS_PG_DIR set): stop the server, or start it again on the
#       same folder; for tests of a lost connection.
#
# COMMAND sees PGHOST, PGPORT, PGDATABASE, PGUSER (talus) and PGPASSFILE, so any libpq client
# connects as the demo user; TALUS_PG_SERVER and TALUS_TEST_PG_SERVER (the same, as a key=value
# string without password),
# TALUS_PG_ADMIN_SERVER (the cluster's superuser), TALUS_PG_CONSULTA_SERVER (the demo user
# that sees company 1 only), TALUS_ROLE_PASSWORD (password of the role TALUS_USER) and
# TALUS_PG_DIR. Passwords are random per run and only sit in the 0600 password file.
#
# The generator is taken from TALUS_BIN_DIR (or --bin DIR); PostgreSQL from TALUS_PG_BIN or
# the newest /usr/lib/postgresql/*/bin. As root the server runs as TALUS_PG_SERVER_USER
# (default nobody): postgres refuses to run as root.
set -euo pipefail

die() {
  echo "pg_harness: $*" >&2
  exit 2
}

pg_bin() {
  if [ -n "${TALUS_PG_BIN:-}" ]; then
    echo "$TALUS_PG_BIN"
    return
  fi
  local dir
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$dir/initdb" ]; then
      echo "$dir"
      return
    fi
  done
  command -v initdb >/dev/null && dirname "$(command -v initdb)" && return
  die "no PostgreSQL server programs (initdb) found; install the postgresql package"
}

# Runs a command as the server's user (only differs when we are root).
as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$server_user" --regid="$(id -g "$server_user")" --clear-groups \
      --reset-env -- env PATH="$PATH" "$@"
  else
    "$@"
  fi
}

random_secret() {
  head -c 24 /dev/urandom | base64 | tr -d '/+=\n'
}

start_server() {
  # The server is our child; stdin closed, output to the log.
  as_server "$bin/postgres" -D "$dir/data" -k "$dir/socket" -p "$port" \
    -c listen_addresses='' -c unix_socket_permissions=0700 \
    -c fsync=off -c full_page_writes=off -c synchronous_commit=off \
    </dev/null >>"$dir/server.log" 2>&1 &
  echo $! >"$dir/server.pid"
  local i
  for i in $(seq 1 300); do
    if "$bin/pg_isready" -q -h "$dir/socket" -p "$port" -d postgres; then
      return 0
    fi
    if ! kill -0 "$(cat "$dir/server.pid")" 2>/dev/null; then
      cat "$dir/server.log" >&2
      die "the server did not start"
    fi
    sleep 0.1
  done
  cat "$dir/server.log" >&2
  die "the server did not become ready"
}

# Stops the postmaster named in the data folder, whoever started it.
stop_server() {
  local pidfile="$dir/data/postmaster.pid" pid i
  [ -f "$pidfile" ] || return 0
  pid="$(head -n 1 "$pidfile")"
  [ -n "$pid" ] || return 0
  kill -INT "$pid" 2>/dev/null || return 0
  for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -QUIT "$pid" 2>/dev/null || true
  sleep 0.5
}

load_state() {
  dir="${TALUS_PG_DIR:?TALUS_PG_DIR is not set: run inside pg_harness.sh run}"
  [ -f "$dir/harness.env" ] || die "$dir is no harness folder"
  # shellcheck disable=SC1091
  . "$dir/harness.env"
}

command="${1:-}"
[ -n "$command" ] || die "usage: pg_harness.sh run [--scale S] [--seed N] [--empty] -- COMMAND..."
shift

case "$command" in
stop)
  load_state
  stop_server
  exit 0
  ;;
start)
  load_state
  # Started from a test, the server must outlive the call: pg_ctl detaches it.
  as_server "$bin/pg_ctl" -D "$dir/data" -w -t 60 -l "$dir/data/restart.log" \
    -o "-k $dir/socket -p $port -c listen_addresses='' -c unix_socket_permissions=0700 \
        -c fsync=off -c full_page_writes=off -c synchronous_commit=off" start >/dev/null
  exit 0
  ;;
run) ;;
*) die "unknown command $command" ;;
esac

scale=small
seed=1
load=1
bin_dir="${TALUS_BIN_DIR:-}"
while [ $# -gt 0 ]; do
  case "$1" in
  --scale) scale="$2"; shift 2 ;;
  --seed) seed="$2"; shift 2 ;;
  --empty) load=0; shift ;;
  --bin) bin_dir="$2"; shift 2 ;;
  --) shift; break ;;
  *) die "unknown option $1" ;;
  esac
done
[ $# -gt 0 ] || die "no command to run"
if [ "$load" -eq 1 ]; then
  [ -n "$bin_dir" ] && [ -x "$bin_dir/talus_erp_gen" ] ||
    die "talus_erp_gen not found: set TALUS_BIN_DIR or pass --bin"
fi

bin="$(pg_bin)"
server_user="${TALUS_PG_SERVER_USER:-nobody}"
port=5432
dir="$(mktemp -d "${TMPDIR:-/tmp}/talus_pg.XXXXXX")"
chmod 0711 "$dir"

cleanup() {
  local status=$?
  stop_server || true
  rm -rf "$dir"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir "$dir/data" "$dir/socket"
chmod 0700 "$dir/data" "$dir/socket"
admin_password="$(random_secret)"
talus_password="$(random_secret)"
consulta_password="$(random_secret)"
role_password="$(random_secret)"
(umask 077 && printf '%s\n' "$admin_password" >"$dir/initdb.pw")
if [ "$(id -u)" -eq 0 ]; then
  chown "$server_user" "$dir/data" "$dir/socket" "$dir/initdb.pw"
fi

as_server "$bin/initdb" -D "$dir/data" -U talus_admin --pwfile="$dir/initdb.pw" \
  --auth-local=scram-sha-256 --auth-host=reject --encoding=UTF8 --locale=C.UTF-8 \
  --no-instructions --no-sync >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log" >&2
  die "initdb failed"
}
rm -f "$dir/initdb.pw"

umask 077
{
  printf '*:%s:*:talus_admin:%s\n' "$port" "$admin_password"
  printf '*:%s:*:talus:%s\n' "$port" "$talus_password"
  printf '*:%s:*:consulta:%s\n' "$port" "$consulta_password"
} >"$dir/pgpass"
cat >"$dir/harness.env" <<EOF
bin='$bin'
server_user='$server_user'
port='$port'
EOF

start_server

export PGHOST="$dir/socket" PGPORT="$port" PGPASSFILE="$dir/pgpass"
unset PGSERVICE PGSERVICEFILE PGPASSWORD PGOPTIONS
admin="host=$dir/socket port=$port dbname=talus_erp user=talus_admin"

"$bin/psql" -X -q -v ON_ERROR_STOP=1 -d "host=$dir/socket port=$port dbname=postgres user=talus_admin" \
  -c "CREATE DATABASE talus_erp" >/dev/null

if [ "$load" -eq 1 ]; then
  TALUS_ROLE_PASSWORD="$role_password" "$bin_dir/talus_erp_gen" --pg "$admin" \
    --scale "$scale" --seed "$seed" >"$dir/generator.log" 2>&1 || {
    cat "$dir/generator.log" >&2
    die "loading the demo ERP failed"
  }
fi

# The demo's users: members of TALUS_USER that hold no right until they enable the role.
"$bin/psql" -X -q -v ON_ERROR_STOP=1 -d "$admin" >/dev/null <<EOF
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talus_user') THEN
    CREATE ROLE talus_user NOLOGIN;
  END IF;
END \$\$;
CREATE ROLE talus LOGIN NOINHERIT PASSWORD '$talus_password' IN ROLE talus_user;
CREATE ROLE consulta LOGIN NOINHERIT PASSWORD '$consulta_password' IN ROLE talus_user;
EOF

export PGDATABASE=talus_erp PGUSER=talus
export TALUS_PG_DIR="$dir"
export TALUS_PG_SERVER="host=$dir/socket port=$port dbname=talus_erp user=talus"
export TALUS_TEST_PG_SERVER="$TALUS_PG_SERVER"
export TALUS_PG_CONSULTA_SERVER="host=$dir/socket port=$port dbname=talus_erp user=consulta"
export TALUS_PG_ADMIN_SERVER="$admin"
export TALUS_ROLE_PASSWORD="$role_password"
export TALUS_PG_HARNESS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"

set +e
"$@"
status=$?
set -e
exit "$status"
