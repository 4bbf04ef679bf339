#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QLocale>

// Some Qt facilities (text codecs for GB18030 among them) want an application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QCoreApplication app(*argc, *argv);
    return 0;
}
