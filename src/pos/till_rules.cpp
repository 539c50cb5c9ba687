#include "pos/till_rules.h"

#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace zepo::pos {

bool mayRemoveLine(const TillRights &rights, const SaleReceipt &receipt)
{
    return receipt.itemCount() > 0 && !rights.firmLocked && !(rights.strict && !rights.rightDelete);
}

QString removeLineQuestion()
{
    return u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s;
}

bool mayEdit(const TillRights &rights, LineField field)
{
    return rights.rightDelete || field == LineField::Quantity;
}

CloseStep closeStep(const TillRights &rights, const SaleReceipt &receipt)
{
    if (rights.pointOfSale)
        return CloseStep::Stay;
    if (receipt.itemCount() == 0)
        return CloseStep::Close;
    return rights.rightDelete || !rights.strict ? CloseStep::Ask : CloseStep::Refuse;
}

QString closeQuestion()
{
    return u"Satışları Kaydilmeyecektir! Devam Etmek İstiyor Musunuz?"_s;
}

QString closeRefusal()
{
    return u"Satışları Kaydedin !!!"_s;
}

namespace {

QString printKey(SaleKind kind)
{
    switch (kind) {
    case SaleKind::Cash:
        return u"Barkodlu_Pesin_Satis_fisi"_s;
    case SaleKind::Card:
        return u"Barkodlu_Vısa_Satis_fisi"_s;
    case SaleKind::OnAccount:
        break;
    }
    return u"Barkodlu_Vadeli_Satis_fisi"_s;
}

} // namespace

bool printsReceipt(SaleKind kind)
{
    return ToMoney(ReadIniValue(u"Parametreler"_s, printKey(kind), optionsIni())) > Money();
}

void setPrintsReceipt(SaleKind kind, bool on)
{
    WriteIniValue(u"Parametreler"_s, printKey(kind), on ? u"1"_s : u"0"_s, optionsIni());
}

QString powerOffQuestion()
{
    return u"Sistem Kapanacaktır! Onaylıyor Musunuz?"_s;
}

QStringList powerOffCommand()
{
    QString command = ReadIniValue(u"Ayar"_s, u"Sistem_Kapatma"_s, settingsIni()).trimmed();
    if (command.isEmpty())
        command = u"systemctl poweroff"_s;
    return QProcess::splitCommand(command);
}

bool powerOff()
{
    const QStringList command = powerOffCommand();
    return !command.isEmpty() && services().startProgram(command.first(), command.mid(1));
}

} // namespace zepo::pos
