// The time service and polkit over Qt's D-Bus module, which Qt's own platform integration loads
// anyway, so the rights check adds no library to the start.
#include "platform/linux/time_service.h"
#include "rtl/errors.h"
#include "rtl/text.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEvent>
#include <QEventLoop>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace {

const QString kTimeService = QStringLiteral("org.freedesktop.timedate1");
const QString kPolkit = QStringLiteral("org.freedesktop.PolicyKit1");

// polkit's subject: a kind and its details, (sa{sv}).
struct PolkitSubject {
  QString Kind;
  QVariantMap Details;
};

QDBusArgument& operator<<(QDBusArgument& Argument, const PolkitSubject& Subject) {
  Argument.beginStructure();
  Argument << Subject.Kind << Subject.Details;
  Argument.endStructure();
  return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, PolkitSubject& Subject) {
  Argument.beginStructure();
  Argument >> Subject.Kind >> Subject.Details;
  Argument.endStructure();
  return Argument;
}

} // namespace

Q_DECLARE_METATYPE(PolkitSubject)

namespace platform {

namespace {

// While it lives, the program's windows paint but take no input: no key, click, wheel, touch,
// drop or close reaches them, so no second change can start while the first one waits.
class InputHold : public QObject {
public:
  InputHold() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    switch (Event->type()) {
    case QEvent::Close:
      Event->ignore(); // a close box clicked meanwhile leaves the window open
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
  }
};

class BusTimeService final : public TimeService {
public:
  bool Present() override {
    const QDBusConnection Bus = QDBusConnection::systemBus();
    if (!Bus.isConnected()) return false;
    QDBusConnectionInterface* Names = Bus.interface();
    return Names->isServiceRegistered(kTimeService).value() ||
           Names->activatableServiceNames().value().contains(kTimeService);
  }

  bool MaySetTime() override {
    QDBusConnection Bus = QDBusConnection::systemBus();
    if (!Bus.isConnected() || !Present()) return false;
    qDBusRegisterMetaType<PolkitSubject>();
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage Check = QDBusMessage::createMethodCall(
        kPolkit, QStringLiteral("/org/freedesktop/PolicyKit1/Authority"),
        QStringLiteral("org.freedesktop.PolicyKit1.Authority"),
        QStringLiteral("CheckAuthorization"));
    const PolkitSubject Self{QStringLiteral("system-bus-name"),
                             {{QStringLiteral("name"), Bus.baseService()}}};
    // Flags 0: no user interaction; the answer says whether a password would do.
    Check << QVariant::fromValue(Self) << QStringLiteral("org.freedesktop.timedate1.set-time")
          << QVariant::fromValue(QMap<QString, QString>()) << 0u << QString();
    const QDBusMessage Reply = Bus.call(Check, QDBus::Block, 25000);
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty()) return false;
    // (bba{ss}): authorized, challenge, details
    const QDBusArgument Result = Reply.arguments().at(0).value<QDBusArgument>();
    bool Authorized = false, Challenge = false;
    Result.beginStructure();
    Result >> Authorized >> Challenge;
    Result.endStructure();
    return Authorized || Challenge;
  }

  void ShiftBy(std::int64_t OffsetUs) override {
    QDBusConnection Bus = QDBusConnection::systemBus();
    QDBusMessage Call =
        QDBusMessage::createMethodCall(kTimeService, QStringLiteral("/org/freedesktop/timedate1"),
                                       kTimeService, QStringLiteral("SetTime"));
    Call << static_cast<qlonglong>(OffsetUs) << true << true; // relative, interactive
    Call.setInteractiveAuthorizationAllowed(true);
    const QDBusPendingCall Pending = Bus.asyncCall(Call, kTimeServiceReplyTimeoutMs);
    if (!Pending.isFinished()) {
      QDBusPendingCallWatcher Watcher(Pending);
      QEventLoop Loop;
      QObject::connect(&Watcher, &QDBusPendingCallWatcher::finished, &Loop, &QEventLoop::quit);
      const InputHold Hold;
      if (!Watcher.isFinished()) Loop.exec();
    }
    const QDBusMessage Reply = Pending.reply();
    if (Reply.type() == QDBusMessage::ReplyMessage) return;
    throw EClockNotSet(
        TimeServiceErrorText(Reply.errorName().toStdString(), Reply.errorMessage().toStdString()));
  }
};

} // namespace

std::unique_ptr<TimeService> CreateBusTimeService() { return std::make_unique<BusTimeService>(); }

} // namespace platform
