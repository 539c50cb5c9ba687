#include "shell/appearance.h"

#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"

using namespace Qt::StringLiterals;

namespace zepo::shell {

const QList<BackColorItem> &backColorItems()
{
    static const QList<BackColorItem> items {
        {u"zrssec"_s, u"Resim Kullan"_s, QString()},
        {u"z_gulkurusu"_s, u"Gül Kurusu"_s, u"11380936"_s},
        {u"z_mor"_s, u"Mor"_s, u"13083563"_s},
        {u"z_kiremit"_s, u"Kiremit"_s, u"6379202"_s},
        {u"zsarii"_s, u"Vişne"_s, u"9529257"_s},
        {u"z_pembe"_s, u"Pembe"_s, u"12295643"_s},
        {u"zturuncu"_s, u"Turuncu"_s, u"2929112"_s},
        {u"zsari"_s, u"Kahve-1"_s, u"10531004"_s},
        {u"zyesil"_s, u"Kahve-2"_s, u"5800099"_s},
        {u"kahve3"_s, u"Kahve-3"_s, u"7371403"_s},
        {u"zhardal"_s, u"Hardal"_s, u"49344"_s},
        {u"zkoyuyesil"_s, u"Yeşil-1"_s, u"9030041"_s},
        {u"z_petrolmavisi"_s, u"Yeşil-2"_s, u"9417097"_s},
        {u"yesil3"_s, u"Yeşil-3"_s, u"7641690"_s},
        {u"turkuaz"_s, u"Turkuaz"_s, u"12632064"_s},
        {u"zmavi"_s, u"Mavi-1"_s, u"15643776"_s},
        {u"zlila"_s, u"Mavi-2"_s, u"13539701"_s},
        {u"mavi3"_s, u"Mavi-3"_s, u"12480346"_s},
        {u"zgriton"_s, u"Gri-1"_s, u"13222078"_s},
        {u"zgri"_s, u"Gri-2"_s, u"11907249"_s},
    };
    return items;
}

void storeFormBackColor(Session &session, const QString &value)
{
    WriteIniValue(u"Parametreler"_s, u"Form_Zemin_Rengi"_s, value, optionsIni());
    session.formBackColor = value;
}

QString currentBackColorItem(const QString &formBackColor)
{
    for (const BackColorItem &i : backColorItems()) {
        if (i.value == formBackColor.trimmed())
            return i.item;
    }
    return {};
}

} // namespace zepo::shell
