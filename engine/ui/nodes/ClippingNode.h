// A node whose children are shown only where its stencil node draws (or, inverted, only where
// it does not), the stencil's pixels counting where their alpha exceeds the threshold.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // A clipping node without / with a stencil.
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    std::string getDescription() const override { return "ClippingNode"; }

    // The stencil is held by the clipping node (it is not one of its children); it enters and
    // leaves the running scene with it.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    // Inverted: children show only where the stencil does not draw.
    void setInverted(bool on) { m_inverted = on; }
    bool isInverted() const { return m_inverted; }
    // Stencil pixels count where their alpha is above this (1 = every drawn pixel).
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    // Takes the stencil into / out of the running scene too.
    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
};

}  // namespace engine
