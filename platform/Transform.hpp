#pragma once
#include <string_view>
#include <vector>

#include "platform/Matrix4.hpp"
#include "platform/Quaternion.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class SceneObject;

// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are derived through the parent chain on request.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p) {
        // A root without children, what nearly every tween moves, is two stores and no matrices.
        if (!parent_ && children_.empty()) {
            localPosition_ = p;
            hasChanged = true;
            return;
        }
        SetPositionInHierarchy(p);
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world placement; otherwise its local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct children only
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Raised by any change of placement (own or a parent's); stays set until someone clears it.
    bool hasChanged = true;

private:
    friend class SceneObject;
    friend class Engine;
    void MarkChanged();
    void DetachFromParent();
    void SetPositionInHierarchy(const Vector3& p);

    // What a position write reads and writes sits next to hasChanged, so it spans as few cache
    // lines as it can.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    SceneObject& owner_;
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace pobbin
