#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Someone whom file permissions bind, so that "permission denied" can be met for real: the tests'
// own user when they do not run as root; under root, the user nobody (65534), reached through
// setpriv.
struct UnprivilegedUser
{
    uid_t uid = 0;
    gid_t gid = 0;
    QStringList launcher; // starts a program as this user; empty: the tests' own user already is
    QString unavailable;  // why there is none; empty when the fields above hold one
};

// Tried once: under root, the probe is started as nobody and must answer.
UnprivilegedUser unprivilegedUser();
