/*
 * Builds the fixed-size start canvas: a title, a name, and a group holding one clickable picture
 * per language with its caption under it. Clicking a picture emits languageChosen with that
 * picture's language. Each button is kept at its loop index, which picture() later finds through
 * indexOf.
 */
#include "designer/start_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <array>

#include "platform/text_conversion.h"
#include "platform/languages.h"
#include "platform/pictures.h"

namespace qingwu::app {
namespace {

// Place and size of each picture in the group, in start-page order.
const std::array<QRect, kLanguageCount> kPicturePlaces{
    QRect(30, 14, 82, 128),  QRect(208, 22, 88, 121),  QRect(384, 19, 88, 129),
    QRect(32, 165, 88, 113), QRect(208, 166, 88, 112), QRect(400, 174, 72, 104),
};

// Taken from the bottom of each place, so the picture gets the rest of the height and the caption
// sits in this strip.
constexpr int kCaptionHeight = 20;

QLabel* makeLabel(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("新建窗口_画板"));
    setFixedSize(kSize);
    setAutoFillBackground(true);

    QLabel* title = makeLabel(QStringLiteral("中文可视化网页开发环境"), 22, this);
    title->setGeometry(0, 8, kSize.width(), 32);
    QLabel* name = makeLabel(QStringLiteral("青梧"), 18, this);
    name->setGeometry(0, 40, kSize.width(), 26);

    auto* group = new QGroupBox(QStringLiteral("开发从这里开始"), this);
    group->setGeometry(20, 66, 507, 300);

    for (int i = 0; i < kLanguageCount; ++i) {
        const Language language = languageAt(i);
        // Each place moves 10 pixels down in the group. Example: the first, (30, 14, 82, 128),
        // becomes (30, 24, 82, 128), giving an 82 × 108 picture with its caption at y 132.
        const QRect place = kPicturePlaces[static_cast<std::size_t>(i)].translated(0, 10);
        const QSize pictureSize(place.width(), place.height() - kCaptionHeight);

        auto* picture = new QToolButton(group);
        // Counted from 1, so the first picture is "图片框1".
        const QString pictureName = QStringLiteral("图片框%1").arg(i + 1);
        const QString caption = fromCore(shellLanguage(language).pictureCaption);
        picture->setObjectName(pictureName);
        picture->setAccessibleName(pictureName);
        picture->setAccessibleDescription(caption);
        picture->setToolTip(caption);
        picture->setAutoRaise(true);
        picture->setIcon(QIcon(startPicture(language, pictureSize)));
        picture->setIconSize(pictureSize);
        picture->setGeometry(QRect(place.topLeft(), pictureSize));
        picture->setCursor(Qt::PointingHandCursor);
        // The language is captured by value, so each button emits its own language, not the one
        // from the loop's last pass.
        connect(picture, &QToolButton::clicked, this, [this, language] { emit languageChosen(language); });
        m_pictures[i] = picture;

        auto* label = new QLabel(caption, group);
        label->setAlignment(Qt::AlignCenter);
        // Ten pixels wider than the picture on each side and centred, so a caption longer than the
        // picture still fits under it.
        label->setGeometry(place.left() - 10, place.top() + pictureSize.height(), place.width() + 20, kCaptionHeight);
        label->setBuddy(picture);
    }
}

QToolButton* StartPage::picture(Language language) const { return m_pictures[indexOf(language)]; }

}  // namespace qingwu::app
