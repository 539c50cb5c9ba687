// Python's expat-based reader over a package the program wrote, as another program reads it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace zepo::test {

// Parses every XML part of the package at `path` (one that is not well-formed XML 1.0 fails the
// test; a printer's settings or a folder's entry is none), then runs `script` with `sheet`, the first sheet's
// root element, and `main`, the spreadsheet's namespace in braces; the lines it prints.
inline QStringList byAnotherReader(const QString &path, const char *script)
{
    using namespace Qt::StringLiterals;
    const QString prologue = uR"(
import re, sys, zipfile, xml.etree.ElementTree as ET
main = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
with zipfile.ZipFile(sys.argv[1]) as package:
    for name in package.namelist():
        if name.endswith(('.xml', '.rels')):
            ET.fromstring(package.read(name))
    sheet = ET.fromstring(package.read('xl/worksheets/sheet1.xml'))
)"_s;
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, prologue + QString::fromUtf8(script), path});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace zepo::test
