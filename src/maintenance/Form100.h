// "HAREKETLERİ SİL": one button per business area whose movements are emptied, the cards kept;
// the base serves "KAYITLARI SİL" too.
#pragma once

#include "maintenance/mass_delete.h"

#include <QWidget>

class QPushButton;

namespace zepo {
struct Session;
class KeyTable;
} // namespace zepo

namespace zepo::maintenance {

class MassDeleteScreen : public QWidget
{
    Q_OBJECT
public:
    MassDeleteScreen(Session &session, const QString &name, const QString &title,
                     const QList<MassDelete> &entries, QWidget *parent);
    // The button of `control`; true when its tables were emptied.
    bool press(const QString &control);

private:
    Session &m_session;
    const QList<MassDelete> &m_entries;
    KeyTable *m_keys;
};

class Form100 : public MassDeleteScreen
{
    Q_OBJECT
public:
    explicit Form100(Session &session, QWidget *parent = nullptr);
};

} // namespace zepo::maintenance
