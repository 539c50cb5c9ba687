// The stock area's screens in the screen registry, one line each.
#include "stock/screens.h"

#include "stock/Form108.h"
#include "stock/Form116.h"
#include "stock/Form130.h"
#include "stock/Form123.h"
#include "stock/Form207.h"
#include "stock/Form3.h"
#include "stock/Form311.h"
#include "stock/Form313.h"
#include "stock/Form314.h"
#include "stock/Form316.h"
#include "stock/Form327.h"
#include "stock/Form350.h"
#include "stock/Form4.h"
#include "stock/Form72.h"
#include "stock/Form408.h"
#include "stock/Form48.h"
#include "stock/Form85.h"
#include "stock/Form97.h"
#include "ui/screen_registry.h"

namespace zepo::stock {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form108>(QStringLiteral("Form108"));
    r.add<Form116>(QStringLiteral("Form116"));
    r.add<Form130>(QStringLiteral("Form130"));
    r.add<Form123>(QStringLiteral("Form123"));
    r.add<Form207>(QStringLiteral("Form207"));
    r.add<Form3>(QStringLiteral("Form3"));
    r.add<Form311>(QStringLiteral("Form311"));
    r.add<Form313>(QStringLiteral("Form313"));
    r.add<Form314>(QStringLiteral("Form314"));
    r.add<Form316>(QStringLiteral("Form316"));
    r.add<Form327>(QStringLiteral("Form327"));
    r.add<Form350>(QStringLiteral("Form350"));
    r.add<Form4>(QStringLiteral("Form4"));
    r.add<Form72>(QStringLiteral("Form72"));
    r.add<Form408>(QStringLiteral("Form408"));
    r.add<Form48>(QStringLiteral("Form48"));
    r.add<Form85>(QStringLiteral("Form85"));
    r.add<Form97>(QStringLiteral("Form97"));
}

} // namespace zepo::stock
