#pragma once

// A wizard: pages with a title and a hint above them and the buttons
// "< Geri", "İleri >", a finish button and "İptal" below. A hook may refuse a
// page change made with the buttons; pages set from code change at once.
// The finish and cancel buttons only signal: the window decides what they do
// (the finish button never moves the wizard).
//   wizard->addPage(PnlBasla, QStringLiteral("Seçim"), QStringLiteral("Bir kayıt seçin, İLERİ butonunu tıklayın"));
//   wizard->addPage(PnlBilgi, QString());
//   wizard->setFinishText(QStringLiteral("Kaydet (F5)"));
//   wizard->setPageChanging([this](int from, int to) { return from != 0 || secimGecerli(); });
//   connect(wizard, &vn::ui::Wizard::finishClicked, this, &TFrm::kaydet);

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace vn::ui {

class Wizard : public QWidget {
    Q_OBJECT
public:
    explicit Wizard(QWidget* parent = nullptr);

    int addPage(QWidget* page, const QString& title, const QString& hint = QString());
    int pageCount() const;
    QWidget* page(int index) const;
    int currentIndex() const;
    // From code: no hook.
    void setCurrentIndex(int index);

    // The buttons' actions (also what the buttons call).
    bool next();
    bool back();

    // Returns false to stay on the page.
    void setPageChanging(std::function<bool(int from, int to)> hook) { m_hook = std::move(hook); }

    void setBackText(const QString& t);
    void setNextText(const QString& t);
    void setFinishText(const QString& t);
    void setCancelText(const QString& t);
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* finishButton() const { return m_finish; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void currentChanged(int index);
    void finishClicked();
    void cancelClicked();

private:
    void go(int to, bool ask);
    void updateButtons();

    struct PageInfo {
        QString title;
        QString hint;
    };
    QList<PageInfo> m_info;
    QStackedWidget* m_stack;
    QLabel* m_title;
    QLabel* m_hint;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
    QPushButton* m_cancel;
    std::function<bool(int, int)> m_hook;
};

}  // namespace vn::ui
