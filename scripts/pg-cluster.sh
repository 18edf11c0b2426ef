#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster on loopback in a temporary folder.
#   pg-cluster.sh start DIR   -> prints the conninfo of the superuser on stdout
#   pg-cluster.sh stop DIR
# initdb refuses to run as root, so as root the cluster runs as the postgres system user.
set -euo pipefail
action=$1 dir=$2
bin=/usr/lib/postgresql/15/bin

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/bash -c "$*"; else bash -c "$*"; fi
}

case "$action" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  port=$(( 20000 + RANDOM % 20000 ))
  as_owner "$bin/initdb -D '$dir/data' -U postgres -A trust --no-sync -E UTF8 --locale=C.UTF-8" >"$dir/initdb.log"
  as_owner "$bin/pg_ctl -D '$dir/data' -l '$dir/server.log' -w -o \"-p $port -k '$dir' -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200\" start" >/dev/null
  echo "host=127.0.0.1 port=$port user=postgres"
  ;;
stop)
  [ -d "$dir/data" ] && as_owner "$bin/pg_ctl -D '$dir/data' -m fast -w stop" >/dev/null || true
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
