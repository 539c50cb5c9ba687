#include "shell/command_dispatch.h"

#include "shell/main_menu_tree.h"

#include "lookups/requests.h"
#include "invoices/requests.h"
#include "bank/requests.h"
#include "logistics/requests.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

const Preset kPurchaseInvoice {true, DocumentPreset {u"A"_s, u"ALIŞ FATURASI"_s}};
const Preset kSalesInvoice {true, DocumentPreset {u"S"_s, u"SATIŞ FATURASI"_s}};

struct Setting
{
    const char16_t *key;
    const char16_t *fallback;
};

// Programs and pages the menus start; the installation may name others in ayar.ini.
const Setting kPrograms[] = {
    {u"Not_Defteri", u"gedit"},
    {u"Hesap_Makinesi", u"gnome-calculator"},
    {u"Hesap_Makinesi_2", u"kcalc"},
};
const Setting kPages[] = {
    {u"Arama_Sayfasi", u"https://www.google.com"},
    {u"Haber_Sayfasi", u"https://www.bloomberght.com"},
    {u"E_Devlet", u"https://www.turkiye.gov.tr"},
    {u"Mesajlasma", u"https://web.whatsapp.com"},
    {u"Entegrator_Portali", u"https://portal.efatura.gov.tr"},
    {u"Zepo_Web_Sitesi", u"https://www.zepo.com.tr"},
    {u"Zepo_Egitim_Videolari", u"https://www.youtube.com/@zepoyazilim/videos"},
};

template<size_t N> QString fallbackOf(const Setting (&table)[N], const QString &key)
{
    for (const Setting &s : table) {
        if (key == QStringView(s.key))
            return QString::fromUtf16(s.fallback);
    }
    return {};
}

} // namespace

const QList<Command> &treeCommands()
{
    static const QList<Command> commands {
        {u"tnakusuf"_s, CommandKind::Screen, u"Form502"_s},
        {u"tnakufaw"_s, CommandKind::Screen, u"Form500"_s},
        {u"nonakufa28"_s, CommandKind::Screen, u"Form523"_s},
        {u"nonakufa4"_s, CommandKind::Screen, u"Form516"_s},
        {u"tnakufa300"_s, CommandKind::Screen, u"Form512"_s, {false, RouteDefinitionPreset {}}},
        {u"ntnakufa3"_s, CommandKind::Screen, u"Form518"_s},
        {u"ntnakufa4"_s, CommandKind::Screen, u"Form524"_s},
        {u"nonakufa5"_s, CommandKind::Screen, u"Form517"_s},
        {u"nonakufa55"_s, CommandKind::Screen, u"Form519"_s},
        {u"ntnaktfufa"_s, CommandKind::Screen, u"Form520"_s},
        {u"nntnaktfufa"_s, CommandKind::Screen, u"Form521"_s},
        {u"onakufa4"_s, CommandKind::Screen, u"Form513"_s},
        {u"tnakufa3"_s, CommandKind::Screen, u"Form512"_s},
        {u"onakufa55"_s, CommandKind::Screen, u"Form515"_s},
        {u"nakusu"_s, CommandKind::Screen, u"Form503"_s},
        {u"nakusuf55"_s, CommandKind::Screen, u"Form525"_s},
        {u"tnaktfufa0"_s, CommandKind::Screen, u"Form504"_s},
        {u"tnaktfufa3"_s, CommandKind::Screen, u"Form507"_s},
        {u"tnaktfufa5"_s, CommandKind::Screen, u"Form505"_s},
        {u"usu"_s, CommandKind::Screen, u"Form9"_s},
        {u"usuf"_s, CommandKind::Screen, u"Form17"_s},
        {u"ufl"_s, CommandKind::Screen, u"Form27"_s},
        {u"ufa"_s, CommandKind::Screen, u"Form30"_s},
        {u"fyonet"_s, CommandKind::Screen, u"Form74"_s},
        {u"ufa4"_s, CommandKind::Screen, u"Form25"_s},
        {u"ufa1"_s, CommandKind::Screen, u"Form19"_s},
        {u"ufa2"_s, CommandKind::Screen, u"Form14"_s},
        {u"ufaw"_s, CommandKind::Screen, u"Form130"_s},
        {u"ufa3"_s, CommandKind::Screen, u"Form64"_s},
        {u"tfufa1"_s, CommandKind::Screen, u"Form403"_s},
        {u"tfufa2"_s, CommandKind::Screen, u"Form402"_s},
        {u"tfufa3"_s, CommandKind::Screen, u"Form412"_s},
        {u"tfufa4"_s, CommandKind::Screen, u"Form401"_s},
        {u"fufa1"_s, CommandKind::Screen, u"Form56"_s},
        {u"fufa2"_s, CommandKind::Screen, u"Form38"_s},
        {u"fufa7"_s, CommandKind::Screen, u"Form404"_s},
        {u"fufa4"_s, CommandKind::Screen, u"Form42"_s},
        {u"fufa5"_s, CommandKind::Screen, u"Form44"_s},
        {u"fufa6"_s, CommandKind::Screen, u"Form21"_s},
        {u"su"_s, CommandKind::Screen, u"Form4"_s},
        {u"suf"_s, CommandKind::Screen, u"Form3"_s},
        {u"fl"_s, CommandKind::Screen, u"Form187"_s, {false, StockListPreset {1}}},
        {u"urtm"_s, CommandKind::Screen, u"Form130"_s},
        {u"flaa"_s, CommandKind::Screen, u"Form316"_s},
        {u"flaas"_s, CommandKind::Screen, u"Form327"_s, {}, Gate::RightStockCount},
        {u"depo1"_s, CommandKind::Screen, u"Form313"_s},
        {u"depo2"_s, CommandKind::Screen, u"Form311"_s},
        {u"depo4"_s, CommandKind::Screen, u"Form314"_s},
        {u"sgr"_s, CommandKind::Screen, u"Form85"_s},
        {u"shr33"_s, CommandKind::Screen, u"Form350"_s},
        {u"shr"_s, CommandKind::Screen, u"Form97"_s},
        {u"slist"_s, CommandKind::Screen, u"Form187"_s},
        {u"chbsur"_s, CommandKind::Screen, u"Form4"_s, {false, CallerPreset {u"SGÇ"_s}}},
        {u"chrrg"_s, CommandKind::Screen, u"Form303"_s},
        {u"agsd"_s, CommandKind::Screen, u"Form123"_s},
        {u"pl6"_s, CommandKind::Screen, u"Form72"_s},
        {u"skr"_s, CommandKind::Screen, u"Form408"_s},
        {u"amor"_s, CommandKind::Screen, u"Form48"_s},
        {u"ur"_s, CommandKind::Screen, u"Form13"_s},
        {u"up33"_s, CommandKind::Screen, u"Form526"_s},
        {u"att"_s, CommandKind::Screen, u"Form53"_s},
        {u"chf"_s, CommandKind::Screen, u"Form1"_s},
        {u"cht"_s, CommandKind::Screen, u"Form2"_s},
        {u"chkr"_s, CommandKind::Screen, u"Form59"_s},
        {u"chge"_s, CommandKind::Screen, u"Form323"_s},
        {u"chsms"_s, CommandKind::Screen, u"Form317"_s},
        {u"chhfg"_s, CommandKind::Screen, u"Form320"_s},
        {u"chzv"_s, CommandKind::Screen, u"Form52"_s},
        {u"chdzv"_s, CommandKind::Screen, u"Form414"_s},
        {u"bdr"_s, CommandKind::Screen, u"Form405"_s, {false, BankReportPreset {1}}},
        {u"bch"_s, CommandKind::Screen, u"Form405"_s, {false, BankReportPreset {2}}},
        {u"bdr1"_s, CommandKind::Screen, u"Form405"_s, {false, BankReportPreset {0}}},
        {u"achiv"_s, CommandKind::Screen, u"Form413"_s},
        {u"chdzv22"_s, CommandKind::Screen, u"Form352"_s},
        {u"bdr2"_s, CommandKind::Screen, u"Form406"_s},
        {u"cho"_s, CommandKind::Screen, u"Form185"_s, {false, AccountListPreset {1}}},
        {u"chgc"_s, CommandKind::Screen, u"Form108"_s},
        {u"chto"_s, CommandKind::Screen, u"Form3022"_s},
        {u"chgt"_s, CommandKind::Screen, u"Form3033"_s},
        {u"chrd"_s, CommandKind::Screen, u"Form307"_s},
        {u"chrrq"_s, CommandKind::Screen, u"Form407"_s},
        {u"sg"_s, CommandKind::Screen, u"Form12"_s},
        {u"ck"_s, CommandKind::Screen, u"Form50"_s},
        {u"crs"_s, CommandKind::Screen, u"Form6"_s},
        {u"crkc"_s, CommandKind::Screen, u"Form29"_s},
        {u"sgh22"_s, CommandKind::Screen, u"Form351"_s},
        {u"afx"_s, CommandKind::Screen, u"Form7"_s, kPurchaseInvoice},
        {u"sfx"_s, CommandKind::Screen, u"Form7"_s, kSalesInvoice},
        {u"fsi"_s, CommandKind::Screen, u"Form336"_s},
        {u"kr"_s, CommandKind::Screen, u"Form63"_s, {true, DocumentPreset {{}, u"ALIŞ İRSALİYESİ"_s}}},
        {u"aal"_s, CommandKind::Screen, u"Form63"_s, {true, DocumentPreset {{}, u"SATIŞ İRSALİYESİ"_s}}},
        {u"mdaf"_s, CommandKind::Screen, u"Form204"_s, {false, DocumentPreset {u"AS"_s}}},
        {u"mdkf"_s, CommandKind::Screen, u"Form204"_s, {false, DocumentPreset {u"SA"_s}}},
        {u"mdaaf"_s, CommandKind::Screen, u"Form71"_s},
        {u"mdbff"_s, CommandKind::Screen, u"Form47"_s, {true, DocumentPreset {u"A"_s}}},
        {u"mdkdv"_s, CommandKind::Screen, u"Form18"_s},
        {u"bst"_s, CommandKind::Screen, u"Form111"_s},
        {u"bgs"_s, CommandKind::Screen, u"Form115"_s, {}, Gate::RightMeterAndTill},
        {u"brp1"_s, CommandKind::Screen, u"Form112"_s, {}, Gate::RightMeterAndTill},
        {u"brp"_s, CommandKind::Screen, u"Form116"_s},
        {u"brp4"_s, CommandKind::Screen, u"Form26"_s},
        {u"xbrp3"_s, CommandKind::ModuleMissing},
        {u"xbrp5"_s, CommandKind::ModuleMissing},
        {u"xbrp6"_s, CommandKind::ModuleMissing},
        {u"gsu"_s, CommandKind::Screen, u"gunluk"_s},
        {u"s1su2"_s, CommandKind::Screen, u"Form207"_s},
        {u"bbf"_s, CommandKind::Screen, u"Form15"_s},
        {u"bbch"_s, CommandKind::Screen, u"Form23"_s},
        {u"bbchf"_s, CommandKind::Screen, u"Form509"_s},
        {u"bbckr"_s, CommandKind::Screen, u"Form510"_s},
        {u"bptc"_s, CommandKind::Screen, u"Form90"_s},
        {u"bphtc"_s, CommandKind::Screen, u"Form45"_s},
        {u"bbl"_s, CommandKind::Screen, u"Form81"_s},
        {u"bph"_s, CommandKind::Screen, u"Form409"_s},
        {u"asx"_s, CommandKind::Screen, u"Form62"_s, {true, DocumentPreset {u"A"_s}}},
        {u"ssx"_s, CommandKind::Screen, u"Form62"_s, {true, DocumentPreset {u"S"_s}}},
        {u"rpp"_s, CommandKind::Screen, u"Form318"_s},
        {u"pl"_s, CommandKind::Screen, u"Form16"_s},
        {u"pch"_s, CommandKind::Screen, u"Form22"_s},
        {u"prpd"_s, CommandKind::Screen, u"Form310"_s},
        {u"prme"_s, CommandKind::Screen, u"Form78"_s, {}, Gate::RightPersonnel},
        {u"prms"_s, CommandKind::Screen, u"Form32"_s},
        {u"prh"_s, CommandKind::Screen, u"Form88"_s},
        {u"prgm"_s, CommandKind::Screen, u"Form199"_s},
        {u"prat"_s, CommandKind::Screen, u"Form92"_s},
        {u"mmi"_s, CommandKind::Screen, u"Form34"_s},
        {u"mmtn"_s, CommandKind::Screen, u"Form28"_s},
        {u"mmr1"_s, CommandKind::Screen, u"Form198"_s},
        {u"mmr2"_s, CommandKind::Screen, u"Form87"_s},
        {u"mmr3"_s, CommandKind::Screen, u"Form49"_s},
        {u"ort1"_s, CommandKind::Screen, u"Form39"_s},
        {u"ort2"_s, CommandKind::Screen, u"Form24"_s},
        {u"ort31"_s, CommandKind::Screen, u"Form94"_s},
        {u"pl3"_s, CommandKind::Screen, u"Form55"_s},
        {u"pl4"_s, CommandKind::Screen, u"Form41"_s, {}, Gate::NotPosTerminal},
        {u"pl8"_s, CommandKind::Screen, u"Form308"_s},
        {u"pl5"_s, CommandKind::Screen, u"Form96"_s},
        {u"pl7"_s, CommandKind::Screen, u"Form86"_s},
        {u"s1su3"_s, CommandKind::Screen, u"Form10"_s},
        {u"s1su4"_s, CommandKind::Screen, u"Form410"_s},
        {u"brpp4"_s, CommandKind::Screen, u"Form331"_s},
        {u"brpp5"_s, CommandKind::Screen, u"Form335"_s, {}, Gate::RightDelete},
        {u"aracnot"_s, CommandKind::TextEditor},
        {u"Gor4"_s, CommandKind::Calculator},
        {u"cikis"_s, CommandKind::ExitProgram},
    };
    return commands;
}

const QList<Command> &toolbarCommands()
{
    static const QList<Command> commands {
        {u"Image1"_s, CommandKind::Calculator},
        {u"Image2"_s, CommandKind::Screen, u"Form304"_s},
        {u"Image3"_s, CommandKind::Screen, u"Form1"_s},
        {u"Image4"_s, CommandKind::Screen, u"Form111"_s},
        {u"Image5"_s, CommandKind::Screen, u"Form7"_s, kPurchaseInvoice},
        {u"Image6"_s, CommandKind::Screen, u"Form7"_s, kSalesInvoice},
        {u"Image7"_s, CommandKind::Screen, u"Form50"_s},
        {u"Image8"_s, CommandKind::Screen, u"Form16"_s},
        {u"Image9"_s, CommandKind::Screen, u"Form34"_s},
        {u"Image11"_s, CommandKind::Screen, u"Form13"_s},
        {u"Image12"_s, CommandKind::Screen, u"Form15"_s},
        {u"Image13"_s, CommandKind::WebPage, u"Arama_Sayfasi"_s},
        {u"Image14"_s, CommandKind::Hook, u"msjat"_s},
        {u"Image15"_s, CommandKind::Screen, u"Form336"_s},
        {u"Image16"_s, CommandKind::WebPage, u"Haber_Sayfasi"_s},
        {u"Image17"_s, CommandKind::WebPage, u"E_Devlet"_s},
        {u"Image18"_s, CommandKind::WebPage, u"Mesajlasma"_s},
        {u"Image19"_s, CommandKind::WebPage, u"Entegrator_Portali"_s},
        {u"Image20"_s, CommandKind::Screen, u"Form315"_s},
    };
    return commands;
}

const QList<Command> &otherCommands()
{
    static const QList<Command> commands {
        // The firm label opens what the tree's "Merkezi Yönetim Raporları" opens, to the same users.
        {u"Label1"_s, CommandKind::Screen, u"Form331"_s, {}, Gate::PlanningGroup},
        {u"ayr"_s, CommandKind::Screen, u"Form98"_s, {}, Gate::RightSettings},
        {u"pk"_s, CommandKind::Screen, u"Form315"_s},
        {u"zepobilgisayar"_s, CommandKind::WebPage, u"Zepo_Web_Sitesi"_s},
        {u"egitim"_s, CommandKind::WebPage, u"Zepo_Egitim_Videolari"_s},
        // Database care, messages and the program update are registered by their owners.
        {u"dbak"_s, CommandKind::Hook, u"dbak"_s},
        {u"yedekal"_s, CommandKind::Hook, u"yedekal"_s},
        {u"geriyukle"_s, CommandKind::Hook, u"geriyukle"_s},
        {u"tyedek"_s, CommandKind::Hook, u"tyedek"_s},
        {u"msjat"_s, CommandKind::Hook, u"msjat"_s},
        {u"cshrkknt"_s, CommandKind::Hook, u"cshrkknt"_s},
        {u"ckhrkk"_s, CommandKind::Hook, u"ckhrkk"_s},
        {u"ph"_s, CommandKind::Hook, u"ph"_s},
    };
    return commands;
}

const Command *findCommand(const QString &key)
{
    static const QHash<QString, const Command *> index = [] {
        QHash<QString, const Command *> h;
        for (const QList<Command> *list : {&treeCommands(), &toolbarCommands(), &otherCommands()}) {
            for (const Command &c : *list)
                h.insert(c.key, &c);
        }
        return h;
    }();
    return index.value(key, nullptr);
}

const Command *findTreeCommand(const QString &key)
{
    for (const Command &c : treeCommands()) {
        if (c.key == key)
            return &c;
    }
    return nullptr;
}

bool isFirmSwitchKey(const QString &key)
{
    return key.size() > 6 && key.startsWith(u"sistem");
}

bool gateHolds(const Session &s, Gate gate)
{
    switch (gate) {
    case Gate::None:
        return true;
    case Gate::RightDelete:
        return s.rightDelete == 1;
    case Gate::RightPersonnel:
        return s.rightPersonnel == 1;
    case Gate::RightSettings:
        return s.rightSettings == 1;
    case Gate::RightStockCount:
        return s.rightStockCount == 1;
    case Gate::RightMeterAndTill:
        return s.rightMeterAndTill == 1;
    case Gate::NotPosTerminal:
        return s.posTerminalMode == 0;
    case Gate::PlanningGroup:
        return MenuGroupFlags::fromMap(s.menuGroupFlags).value(13) == 1;
    }
    return false;
}

QString configuredProgram(const QString &key)
{
    const QString named = ReadIniValue(u"Programlar"_s, key, settingsIni()).trimmed();
    return named.isEmpty() ? fallbackOf(kPrograms, key) : named;
}

QUrl configuredPage(const QString &key)
{
    QString named = ReadIniValue(u"Adresler"_s, key, settingsIni()).trimmed();
    if (named.isEmpty())
        named = fallbackOf(kPages, key);
    QUrl url = QUrl::fromUserInput(named);
    if (key == u"Entegrator_Portali")
        url.setPath(u"/EFaturaUI/"_s);
    return url;
}

} // namespace zepo::shell
