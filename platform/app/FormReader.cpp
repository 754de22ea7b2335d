#include "FormReader.h"

#include "Control.h"
#include "Form.h"
#include "FormParser.h"
#include "PropertyValues.h"
#include "ReadableColours.h"
#include "ScreenReader.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>

namespace {

// "Error reading Celcius.Colour: Property Colour does not exist (line 24)"
[[noreturn]] void Fail(const std::string& objectName, const std::string& propertyName,
                       const std::string& detail, const SourcePosition& where)
{
    std::string message = "Error reading " + objectName;
    if (!propertyName.empty())
        message += "." + propertyName;
    message += ": " + detail;
    if (where.line > 0)
        message += " (line " + std::to_string(where.line) + ")";
    throw EReadError(message);
}

bool IsEvent(const std::string& propertyName)
{
    return propertyName.size() > 2 && propertyName.compare(0, 2, "On") == 0;
}

class Reader {
public:
    Reader(TForm& form, const FormClass& formClass) : form_(form), formClass_(formClass) {}

    void Read(const FormObject& root)
    {
        if (root.className != formClass_.className)
            Fail(root.name, "", "Class " + root.className + " does not match " + formClass_.className,
                 root.position);
        form_.Handle()->setObjectName(QString::fromStdString(root.name));
        ReadProperties(form_, root);
        ReadChildren(form_, root);
        CheckEveryFieldHasAControl(root);
        ArrangeTabOrder();
        DescribeToScreenReaders(controls_);
        KeepColoursReadable(*form_.Handle());
    }

private:
    void ReadChildren(TComponent& parent, const FormObject& object)
    {
        if (!object.children.empty() && !parent.AcceptsControls()) {
            const FormObject& child = object.children.front();
            Fail(child.name, "", object.name + " cannot hold other controls", child.position);
        }
        for (const FormObject& child : object.children) {
            TComponent& control = CreateControl(*parent.Handle(), child);
            form_.InsertComponent(control);
            StoreInField(control, child);
            ReadProperties(control, child);
            controls_.push_back(control.Handle());
            ReadChildren(control, child);
        }
    }

    TComponent& CreateControl(QWidget& parent, const FormObject& object)
    {
        // A description may name the classes of the form class's fields.
        const auto field =
            std::find_if(formClass_.fields.begin(), formClass_.fields.end(),
                         [&](const PublishedField& f) { return f.controlClass.name == object.className; });
        if (field == formClass_.fields.end())
            Fail(object.name, "", "Class " + object.className + " not found", object.position);
        if (!names_.insert(object.name).second)
            Fail(object.name, "", "A component named " + object.name + " already exists", object.position);

        TComponent* control = field->controlClass.create(&parent);
        control->Handle()->setObjectName(QString::fromStdString(object.name));
        return *control;
    }

    void ReadProperties(TComponent& component, const FormObject& object)
    {
        for (const FormProperty& property : object.properties) {
            try {
                if (IsEvent(property.name))
                    component.SetEvent(property.name, Handler(property));
                else if (auto* control = dynamic_cast<TControl*>(&component); control && property.name == "TabOrder")
                    control->SetTabOrder(ReadNonNegativeInteger(property.value));
                else
                    component.ReadProperty(property.name, property.value);
            } catch (const EPropertyError& error) {
                // The description is at fault: say where.
                Fail(object.name, property.name, error.Message(), property.position);
            } catch (const Exception& error) {
                // The control failed to take a valid value: keep its message as it is.
                Fail(object.name, property.name, error.Message(), SourcePosition{});
            }
        }
    }

    TNotifyEvent Handler(const FormProperty& property)
    {
        if (property.value.kind != FormValue::Kind::Identifier)
            throw EPropertyError("Invalid property value");
        const auto method =
            std::find_if(formClass_.methods.begin(), formClass_.methods.end(),
                         [&](const PublishedMethod& m) { return m.name == property.value.text; });
        if (method == formClass_.methods.end())
            throw EPropertyError("Method " + property.value.text + " not found in " + formClass_.className);
        TForm* form = &form_;
        auto call = method->call;
        return [form, call](TObject* sender) { call(*form, sender); };
    }

    void StoreInField(TComponent& control, const FormObject& object)
    {
        const auto field = std::find_if(formClass_.fields.begin(), formClass_.fields.end(),
                                        [&](const PublishedField& f) { return f.name == object.name; });
        if (field == formClass_.fields.end())
            Fail(object.name, "", "Field " + object.name + " not found in " + formClass_.className,
                 object.position);
        if (!field->assign(form_, &control))
            Fail(object.name, "", "Field " + object.name + " cannot hold a " + object.className,
                 object.position);
    }

    void CheckEveryFieldHasAControl(const FormObject& root)
    {
        for (const PublishedField& field : formClass_.fields)
            if (names_.count(field.name) == 0)
                Fail(root.name, "", "Field " + field.name + " has no object in the form description",
                     root.position);
    }

    // Chains the controls that take the focus: within each parent in the order of
    // their TabOrder (creation order where none is stored), a container's own
    // controls right after the container.
    void ArrangeTabOrder()
    {
        std::vector<QWidget*> chain;
        AppendInTabOrder(*form_.Handle(), chain);
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1], chain[i]);
        if (!chain.empty())
            chain.front()->setFocus();
    }

    void AppendInTabOrder(QWidget& parent, std::vector<QWidget*>& chain)
    {
        // Each child of parent with its place: the stored TabOrder, or its
        // position in creation order where none is stored.
        std::vector<std::pair<int, QWidget*>> children;
        for (QWidget* widget : controls_)
            if (widget->parentWidget() == &parent)
                children.push_back({FindControl(widget)->TabOrder().value_or(static_cast<int>(children.size())), widget});
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });

        for (const auto& [place, child] : children) {
            if (child->focusPolicy() & Qt::TabFocus)
                chain.push_back(child);
            AppendInTabOrder(*child, chain);
        }
    }

    TForm& form_;
    const FormClass& formClass_;
    std::set<std::string> names_;
    std::vector<QWidget*> controls_; // every control, in creation order
};

} // namespace

void ReadForm(TForm& form, const FormClass& formClass)
{
    QFile file(QString::fromStdString(formClass.description));
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError("Resource " + formClass.description + " not found");
    const QByteArray text = file.readAll();
    const FormObject root =
        ParseFormDescription(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    Reader(form, formClass).Read(root);
}
