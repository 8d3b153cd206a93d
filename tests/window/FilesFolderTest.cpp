// The folder that --dir or --user-config chooses reaches the window as its working
// directory: both files and the COM<n> links are taken from there, none from the
// process's current directory.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "window/Form1.h"

TEST(FilesFolder, TheWindowKeepsItsFilesAndFindsItsComLinksThere) {
    QTemporaryDir folder, elsewhere;
    ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
    ASSERT_TRUE(QFile::link("/dev/null", folder.filePath("Com3")));
    ASSERT_TRUE(QFile::link("/dev/zero", elsewhere.filePath("COM3")));
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    Form1Context context;
    context.workDir = folder.path();
    Form1 form(context);
    QDir::setCurrent(saved);

    EXPECT_TRUE(QFile::exists(folder.filePath("tavello.ini")));
    EXPECT_TRUE(QFile::exists(folder.filePath("Tavello.imp")));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::System), QStringList{"COM3"});
    EXPECT_EQ(form.context().resolver(3), folder.filePath("Com3"));
    form.COM_Port->showPopup(); // the tips are made when the list opens
    form.COM_Port->hidePopup();
    EXPECT_EQ(form.COM_Port->itemData(3, Qt::ToolTipRole).toString(), folder.filePath("Com3"));
}
