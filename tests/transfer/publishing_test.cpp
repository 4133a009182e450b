// The upload dialog, Save @ www's upload and the image resources window,
// driven through their handlers against a real FTP server on 127.0.0.1.
#include "localservers.h"
#include "support/scripteddialogs.h"
#include "transfer/ftpout.h"
#include "transfer/publishing.h"
#include "transfer/resbox.h"
#include "transfer/transferrunner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace transfer;

namespace {

class PublishingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<LocalServer> server;
    ScriptedDialogs dlg;
    FileDialogState saveDialog;
    QWidget owner;
    std::unique_ptr<Publishing> pub;
    InternetClient::Timeouts saved = InternetClient::defaultTimeouts();
    // What the user does in the upload dialog once it has connected.
    std::function<int(TFTPOUT &)> inFtpDialog;

    void SetUp() override
    {
        InternetClient::defaultTimeouts() = {8, 8};
        root = dir.path() + QStringLiteral("/root");
        QDir().mkpath(root + QStringLiteral("/www/img"));
        QDir().mkpath(root + QStringLiteral("/cgi-bin"));
        server = std::make_unique<LocalServer>(QStringLiteral("ftp"),
                                               QStringList{root, QStringLiteral("user"), QStringLiteral("pw")});
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        pub = std::make_unique<Publishing>(
            &owner, [] { return FtpDataRead::failure(QString()); }, [](const QStringList &) { return Result::success(); },
            saveDialog);
        pub->showModal = [this](QDialog *d) {
            if (auto *ftp = qobject_cast<TFTPOUT *>(d)) {
                ftp->FormShow();
                return inFtpDialog ? inFtpDialog(*ftp) : int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        };
        setServers(QStringLiteral("pw"));
    }
    void TearDown() override { InternetClient::defaultTimeouts() = saved; }

    QString serverName() const { return QStringLiteral("ftp://127.0.0.1:%1").arg(server->port()); }
    void setServers(const QString &password)
    {
        pub->session.FtpServers[0] = {serverName(), QStringLiteral("user"), password};
        pub->session.FtpServers[1] = {QStringLiteral("ftp.second.example"), QStringLiteral("u"), QStringLiteral("p")};
        pub->session.FtpServers[2] = {QStringLiteral("ftp.third.example"), QStringLiteral("u"), QStringLiteral("p")};
    }
    QString document(const QByteArray &bytes = "<html>page</html>\r\n")
    {
        const QString p = dir.path() + QStringLiteral("/index.htm");
        writeFile(p, bytes);
        return p;
    }
    static QStringList items(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Each message's fixed sentence, without the reason below it.
    static QStringList sentences(const QStringList &messages)
    {
        QStringList out;
        for (const QString &m : messages)
            out << m.section(QLatin1Char('\n'), 0, 0);
        return out;
    }
    static void pick(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found[0]);
    }
};

} // namespace

TEST_F(PublishingTest, DefaultPathUploadsIntoTheRootFolder)
{
    QStringList shownServers, shownFolders;
    inFtpDialog = [&](TFTPOUT &ftp) {
        for (int i = 0; i < ftp.servercombo->count(); ++i)
            shownServers << ftp.servercombo->itemText(i);
        shownFolders = items(ftp.DList);
        EXPECT_EQ(ftp.Edit1->text(), QStringLiteral("index.htm"));
        EXPECT_EQ(ftp.outerHeight(), 360);
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    const QString doc = document();
    pub->uploadDocument(doc);
    EXPECT_EQ(shownServers, (QStringList{serverName(), "ftp.second.example", "ftp.third.example"}));
    EXPECT_EQ(shownFolders, (QStringList{"cgi-bin", "www"}));
    EXPECT_EQ(dlg.messages, QStringList{"File uploaded to: Server: " + serverName() + " in Folder:"});
    EXPECT_EQ(readFile(root + QStringLiteral("/index.htm")), readFile(doc));
    EXPECT_FALSE(pub->session.client.isOpen());
}

TEST_F(PublishingTest, SelectedFolderAndWalkingDown)
{
    inFtpDialog = [&](TFTPOUT &ftp) {
        pick(ftp.DList, QStringLiteral("www"));
        ftp.SelectBtnClick();
        EXPECT_EQ(ftp.Edit1->text(), QStringLiteral("www/index.htm"));
        EXPECT_EQ(ftp.outerHeight(), 108);
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    pub->uploadDocument(document());
    EXPECT_EQ(dlg.messages, QStringList{"File uploaded to: Server: " + serverName() + " in Folder:www/"});
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/www/index.htm")));

    dlg.messages.clear();
    const QByteArray bytes = patternBytes(50000, 3);
    inFtpDialog = [&](TFTPOUT &ftp) {
        pick(ftp.DList, QStringLiteral("www"));
        ftp.DListDblClick();
        EXPECT_EQ(items(ftp.DList), QStringList{"img"});
        pick(ftp.DList, QStringLiteral("img"));
        ftp.SelectBtnClick();
        EXPECT_EQ(ftp.Edit1->text(), QStringLiteral("img/index.htm"));
        ftp.CloseUpBtnClick();
        EXPECT_EQ(ftp.outerHeight(), 102);
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    pub->uploadDocument(document(bytes));
    EXPECT_EQ(readFile(root + QStringLiteral("/www/img/index.htm")), bytes);
    EXPECT_EQ(dlg.messages, QStringList{"File uploaded to: Server: " + serverName() + " in Folder:img/"});
}

TEST_F(PublishingTest, EmptyPathCancelAndNewFolder)
{
    inFtpDialog = [&](TFTPOUT &ftp) {
        ftp.Edit1->clear();
        ftp.ApplyBtnClick();
        EXPECT_EQ(dlg.messages.value(0), QStringLiteral("No folder selected"));
        dlg.queueInput(QStringLiteral("fresh"));
        ftp.SpeedButton8Click();
        EXPECT_EQ(dlg.inputPrompts.value(0), QStringLiteral("Enter Folder Name"));
        EXPECT_EQ(dlg.messages.value(1), QStringLiteral("New folder created."));
        EXPECT_EQ(items(ftp.DList), (QStringList{"cgi-bin", "fresh", "www"}));
        dlg.queueInput(std::nullopt);
        ftp.SpeedButton8Click();
        EXPECT_EQ(dlg.messages.value(2), QStringLiteral("Cannot create new folder."));
        ftp.CancelBtnClick();
        return int(QDialog::Rejected);
    };
    pub->uploadDocument(document());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/fresh")).isDir());
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/index.htm")));
    EXPECT_EQ(dlg.messages.size(), 3);
    EXPECT_FALSE(pub->session.client.isOpen());
}

TEST_F(PublishingTest, WrongPasswordReportsEveryStep)
{
    setServers(QStringLiteral("wrong"));
    inFtpDialog = [&](TFTPOUT &ftp) {
        EXPECT_EQ(ftp.DList->count(), 0);
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    pub->uploadDocument(document());
    EXPECT_EQ(sentences(dlg.errors), (QStringList{"can not set directory", "Cannot read server folders.",
                                                  "Failed to upload file."}));
    // Each says why on its second line.
    for (const QString &e : dlg.errors)
        EXPECT_TRUE(e.section(QLatin1Char('\n'), 1).contains(QStringLiteral("refused the user name or password")))
            << e.toStdString();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/index.htm")));
}

TEST_F(PublishingTest, ImageUploadOfTwoOfFiveWithOneMissing)
{
    QDir().mkpath(dir.path() + QStringLiteral("/pics"));
    writeFile(dir.path() + QStringLiteral("/pics/a.gif"), patternBytes(3000, 1));
    writeFile(dir.path() + QStringLiteral("/c.jpg"), patternBytes(3000, 2));
    const QString page = QStringLiteral(
        "<IMG SRC=\"PICS/A.GIF\"><img src=b.gif><body background=c.jpg>"
        "<img src=d.png><img src=e.png>");
    TResBox *box = pub->ResBox;
    inFtpDialog = [&](TFTPOUT &ftp) {
        EXPECT_EQ(ftp.Edit1->text(), QStringLiteral("../"));
        EXPECT_FALSE(ftp.Edit1->isEnabled());
        pick(ftp.DList, QStringLiteral("www"));
        ftp.SelectBtnClick();
        EXPECT_EQ(ftp.Edit1->text(), QStringLiteral("www/image_files"));
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    auto ftpShowing = pub->showModal;
    pub->showModal = [&](QDialog *d) {
        if (d != box)
            return ftpShowing(d);
        EXPECT_EQ(items(box->IMGList), (QStringList{"b.gif", "c.jpg", "d.png", "e.png", "pics/a.gif"}));
        box->SpeedButton1Click();
        EXPECT_EQ(dlg.messages.value(0), QStringLiteral("No images selected"));
        box->IMGList->item(1)->setSelected(true);   // c.jpg
        box->IMGList->item(3)->setSelected(true);   // e.png, missing
        box->SpeedButton1Click();
        return int(QDialog::Accepted);
    };
    pub->imageResources(page, dir.path());
    EXPECT_EQ(readFile(root + QStringLiteral("/www/c.jpg")), patternBytes(3000, 2));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/www/e.png")));
    EXPECT_EQ(sentences(dlg.errors), QStringList{"Failed to upload file."});
    EXPECT_TRUE(dlg.errors[0].contains(QStringLiteral("e.png"))) << dlg.errors[0].toStdString();
    EXPECT_EQ(dlg.messages.last(), QStringLiteral("Image upload complete"));
    EXPECT_EQ(box->PB1->value(), 4);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("IMG Resource"));
    EXPECT_TRUE(pub->FTPOUT->Edit1->isEnabled());
    EXPECT_FALSE(pub->session.client.isOpen());
}

TEST_F(PublishingTest, ImageUploadSendsNothingFromOutsideThePagesFolder)
{
    // A downloaded page naming the system's files, a private key in a
    // sibling folder, and a link inside the page's folder that leads there.
    const QString site = dir.path() + QStringLiteral("/site");
    QDir().mkpath(site + QStringLiteral("/img"));
    QDir().mkpath(dir.path() + QStringLiteral("/secret"));
    const QString key = dir.path() + QStringLiteral("/secret/private.key");
    writeFile(key, "-----BEGIN PRIVATE KEY-----\n");
    QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner);
    writeFile(site + QStringLiteral("/img/logo.gif"), patternBytes(500, 3));
    QFile::link(key, site + QStringLiteral("/img/key.gif"));
    const QString page = QStringLiteral(
        "<img src=\"../../../../../../../../etc/passwd\"><body background=\"../secret/private.key\">"
        "<img src=img/key.gif><img src=/etc/hostname.txt><img src=img/logo.gif>");
    TResBox *box = pub->ResBox;
    inFtpDialog = [&](TFTPOUT &ftp) {
        pick(ftp.DList, QStringLiteral("www"));
        ftp.SelectBtnClick();
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    QStringList selectable;
    auto ftpShowing = pub->showModal;
    pub->showModal = [&](QDialog *d) {
        if (d != box)
            return ftpShowing(d);
        EXPECT_EQ(box->IMGList->count(), 5);
        box->IMGList->selectAll();
        for (QListWidgetItem *item : box->IMGList->selectedItems())
            selectable << TResBox::referenceOf(item);
        EXPECT_EQ(box->IMGList->item(0)->text(),
                  QStringLiteral("../../../../../../../../etc/passwd  (refused: outside the page's folder)"));
        box->SpeedButton1Click();
        return int(QDialog::Accepted);
    };
    pub->imageResources(page, site);
    EXPECT_EQ(selectable, QStringList{"img/logo.gif"});
    QStringList stored;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        stored << QDir(root).relativeFilePath(it.next());
    EXPECT_EQ(stored, QStringList{"www/img/logo.gif"});
    EXPECT_EQ(readFile(root + QStringLiteral("/www/img/logo.gif")), patternBytes(500, 3));
    EXPECT_TRUE(dlg.errors.isEmpty()) << dlg.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg.messages.last(), QStringLiteral("Image upload complete"));
}

TEST_F(PublishingTest, ALinkPlantedAfterTheListWasMadeIsNotFollowed)
{
    const QString site = dir.path() + QStringLiteral("/site");
    QDir().mkpath(site);
    const QString key = dir.path() + QStringLiteral("/private.key");
    writeFile(key, "secret");
    writeFile(site + QStringLiteral("/a.gif"), "GIF89a");
    TResBox *box = pub->ResBox;
    inFtpDialog = [&](TFTPOUT &ftp) {
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    auto ftpShowing = pub->showModal;
    pub->showModal = [&](QDialog *d) {
        if (d != box)
            return ftpShowing(d);
        box->IMGList->selectAll();
        QFile::remove(site + QStringLiteral("/a.gif"));
        QFile::link(key, site + QStringLiteral("/a.gif"));
        box->SpeedButton1Click();
        return int(QDialog::Accepted);
    };
    pub->imageResources(QStringLiteral("<img src=a.gif>"), site);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/a.gif")));
    EXPECT_EQ(dlg.errors, QStringList{"Failed to upload file.\na.gif: a link that leads outside the page's folder"});
}

TEST_F(PublishingTest, EmptyDocumentShowsNoResourcesWindow)
{
    bool shown = false;
    pub->showModal = [&](QDialog *) {
        shown = true;
        return int(QDialog::Rejected);
    };
    pub->imageResources(QString(), dir.path());
    EXPECT_FALSE(shown);
}

TEST_F(PublishingTest, WindowKeepsRunningDuringABigUploadAndCancelStopsIt)
{
    const QString big = dir.path() + QStringLiteral("/big.htm");
    writeFile(big, patternBytes(50 * 1024 * 1024));
    writeFile(root + QStringLiteral("/big.htm"), "published before");
    // A server that takes the bytes slowly, so Cancel always lands while
    // they are still going out.
    qputenv("MIVOR_FTP_READ_LIMIT", "20000000");
    server = std::make_unique<LocalServer>(QStringLiteral("ftp"),
                                           QStringList{root, QStringLiteral("user"), QStringLiteral("pw")});
    qunsetenv("MIVOR_FTP_READ_LIMIT");
    ASSERT_TRUE(server->running()) << server->error().toStdString();
    setServers(QStringLiteral("pw"));
    inFtpDialog = [&](TFTPOUT &ftp) {
        ftp.ApplyBtnClick();
        return int(QDialog::Accepted);
    };
    // A timer of the GUI thread keeps firing while the bytes go out; once
    // the progress box is up, its Cancel is pressed.
    int ticks = 0;
    bool pressed = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        if (pressed)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QProgressDialog *>(w);
            // Only the upload's box: the folder listing before it has one too.
            if (box && box->isVisible() && box->labelText().startsWith(QStringLiteral("Uploading"))) {
                pressed = true;
                box->findChild<QPushButton *>()->click();
            }
        }
    });
    tick.start(10);
    const int delay = progressDelayMs;
    progressDelayMs = 0;
    pub->uploadDocument(big);
    progressDelayMs = delay;
    tick.stop();
    EXPECT_TRUE(pressed);
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(sentences(dlg.errors), QStringList{"Failed to upload file."});
    EXPECT_EQ(readFile(root + QStringLiteral("/big.htm")), QByteArray("published before"));
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{"big.htm"});
}
