#!/bin/sh
# Installs the Debian 12 packages needed to build, run and test the project.
set -e
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n \
    libglib2.0-dev libicu-dev shared-mime-info \
    libgtest-dev libgmock-dev libbenchmark-dev \
    fonts-noto-cjk dbus xvfb xauth desktop-file-utils \
    librsvg2-bin dpkg-dev file appstream man-db debootstrap time \
    libxxhash-dev xxhash libsqlite3-dev libopencc-dev opencc \
    qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
