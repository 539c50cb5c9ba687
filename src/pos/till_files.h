// The files the separate till terminals and label scales exchange with the program: the item
// file the tills load, the weighed items of a scale, and the tills' sales read back into the
// day's sale lines. Their contents are built and parsed by pure functions; the reading and writing
// of the files and rows sits on top.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo::pos {

// A price as the tills read it: two decimals, digit groups, every "." then a ",": 1234.5 ->
// "1,234,50".
QString tillPriceText(Money price);

struct TillStockCard
{
    QString code; // stokkodu
    QString name; // stokismi
    QString barcode; // barkod1
    Money price1, price2; // satis fiyati1, 2
    Money vat; // kdv orani
};

// The scale prefixes: the first is the sale screen's scale flag; no parameter holds a second.
struct ScalePrefixes
{
    Money first, second;
};
ScalePrefixes readScalePrefixes(const Database &firm, QString *error = nullptr);

// The item file's text, lines ending CR LF, an empty line after every 100 cards and the last.
QString tillStockFileText(const QList<TillStockCard> &cards, const ScalePrefixes &prefixes);
// The weighed items (prefix equal to the first or, when set, the second prefix; the second
// takes the first's value when 0) and the scale file's text; no line when none is weighed.
QList<TillStockCard> weighedCards(const QList<TillStockCard> &cards, const ScalePrefixes &prefixes);
QString scaleFileText(const QList<TillStockCard> &weighed);

// One sold item of a till receipt.
struct TillSaleItem
{
    QString code;
    QString barcode; // the code when blank
    Money vat, quantity, price, amount, discount; // quantity in kilograms for weighed items
    bool card = false; // paid by card
};

struct TillReceipt
{
    QString till; // becomes the cashier number
    QDate date;
    QString time; // HH:MM:SS
    QString number; // the till's receipt number text
    bool cancelled = false;
    QString extra; // "0" when blank
    QList<TillSaleItem> items;
};

struct TillSalesParse
{
    bool isSalesFile = false; // the first line is the signature
    QList<TillReceipt> receipts;
    int skipped = 0; // lines that could not be read
    QString refusal; // a sale line whose figures do not read: the whole file is refused
};

QString tillSalesSignature(); // "SIGNATURE=GNDSALES.GDF"
// "93015" -> "09:30:15"; empty when not a whole number of six digits at most.
QString tillTimeText(const QString &field);
TillSalesParse parseTillSales(const QStringList &lines);

// The files' text encoding: the setting Kasa_Dosya_Kodlamasi in [Ayar] of ayar.ini, Windows-1254
// by default; UTF-8 is the other choice.
bool tillFilesUtf8();
QString decodeTillFile(const QByteArray &bytes, bool utf8);
QByteArray encodeTillFile(const QString &text, bool utf8);

// The folder of the till files (prg/ of the program folder).
QString tillFolder();
QString tillStockFilePath(); // prg/stok.gtf
QString tillSalesFilePath(); // prg/satis.gtf
QString scaleFilePath(const QString &scale); // prg/<scale>.dat
QStringList scaleNames(); // "AClass"
// The command that carries the prepared file to the tills: the setting Kasa_Gonderme_Komutu in
// [Ayar] of ayar.ini (default prg/pcn.sh), as program and arguments.
QStringList tillTransferCommand();

struct TillFileResult
{
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    QString message;
};

// Reads every stock card and writes the item file.
TillFileResult WriteTillStockFile(const Database &firm);
// The weighed items into the scale's file; the scale only from scaleNames().
TillFileResult WriteScaleFile(const Database &firm, const QString &scale);

struct TillSalesFile
{
    QString error; // unreadable: say it
    TillSalesParse parsed;
    QString hash; // of the file's bytes, kept with its rows
};
TillSalesFile loadTillSalesFile(const QString &path);
// Whether rows of a file with `hash` are already there.
bool tillSalesFileReadBefore(const Database &firm, const QString &hash, QString *error = nullptr);
QString tillSalesReadBeforeQuestion();

struct TillSalesImport
{
    QString error; // nothing was written
    int lines = 0; // rows written
    int closedDay = 0; // items of a closed day, not taken
    int skipped = 0; // lines that could not be read
    // "SATIŞLAR ALINMIŞTIR." with what was left out.
    QString message() const;
};
// The receipts' items as sale lines in one unit: the receipt and line counters drawn at once;
// receipts of a closed day are counted, not taken. `beforeInsert` lets tests break it.
TillSalesImport ReadTillSalesFile(const Database &firm, const Database &shared, const TillSalesFile &file,
                                  const std::function<QString(int row)> &beforeInsert = {});

} // namespace zepo::pos
