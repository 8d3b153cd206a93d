// Every text the program can put on the status line fits it: one line, nothing
// cut, measured with the label's own font against its width.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "support/FormFixture.h"
#include "support/StatusTexts.h"

namespace {

class MessageWidth : public FormFixture {};

TEST_F(MessageWidth, EveryStatusTextFitsTheStatusLine) {
    const QLabel* line = form->Hilfe;
    // The status line's face stands in for "System"; without it the widths say nothing.
    ASSERT_EQ(QFontInfo(line->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    const QFontMetrics metrics(line->font());
    const int room = line->contentsRect().width();
    for (const QString& text : everyStatusText()) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(u'\n'));
        EXPECT_LE(metrics.horizontalAdvance(text), room);
    }
}

} // namespace
