// The documents panel of a card ("Mevcut Belgeler ve Evraklar"): the papers kept for an account
// or a vehicle, edited in a grid and written back as a whole. Shown as the screen
// "AccountDocuments" with the card's code and kind.
#pragma once

#include "core/account_documents.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QToolButton;

namespace zepo {

class Grid;
struct Session;

class AccountDocumentsPanel : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit AccountDocumentsPanel(Session &session, QWidget *parent = nullptr);

    // AccountCardPanelPreset: the card whose papers are shown; nothing without a code.
    void applyArguments(const ScreenArgs &arguments) override;

    void addLine(); // "Ekle"
    void addAll(); // "Tamamını Ekle"
    void removeLine(); // "Kaldır"
    void removeAll(); // "Tamamını Kaldır"
    void findFile(); // "Dosya Bul"
    void showFile(); // "Dosya Göster"
    void save(); // KAYDET

private:
    void load();
    QList<AccountDocumentLine> lines() const;
    void showLines(const QList<AccountDocumentLine> &lines);
    void togglePresent();

    DocumentOwner owner() const;

    Session &m_session;
    QString m_code;
    QString m_source = accountDocumentsSource;
    QStringList m_standardNames;
    Grid *MSFlexGrid3;
    QComboBox *Combo3;
    QPushButton *Command27, *Command29, *Command28, *Command26, *Command9, *Command10;
    QToolButton *Command11, *Command25;
};

} // namespace zepo
